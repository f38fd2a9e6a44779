// The documents that ship with the program tell the truth: the manual page
// renders cleanly and documents every option, the bash completion offers
// them, an install puts all three files in place, the manual page and the
// changelog name the program's version, and the examples in the README print
// what the README shows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include "end_to_end_support.h"

namespace quarlin_test {
namespace {

const std::string sourceDirectory = QUARLIN_SOURCE_DIR;
const std::string manualPage = sourceDirectory + "/doc/quarlin.1";
const std::string completionScript = sourceDirectory + "/completion/quarlin";

struct CommandResult {
    std::string output;  // standard output and standard error together
    int status = -1;
};

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

CommandResult runCommand(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char block[4096];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, pipe)) > 0)
        result.output.append(block, count);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The words at the start of a line that name options: the first word, and
// after a word ending in a comma the next one too ("-h, --help").
std::vector<std::string> leadingWordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(' ');
    while (start != std::string::npos) {
        const std::size_t end = line.find(' ', start);
        std::string word = line.substr(start, end - start);
        const bool listGoesOn = !word.empty() && word.back() == ',';
        if (listGoesOn) word.pop_back();
        words.push_back(word);
        if (!listGoesOn || end == std::string::npos) break;
        start = line.find_first_not_of(' ', end);
    }
    return words;
}

// The options of the usage text: the leading words of each line that lists
// options.
std::set<std::string> usageOptions() {
    const ProgramResult usage = runProgram({{"-help"}, "", ""}, sourceDirectory);
    std::set<std::string> options;
    for (const std::string& line : linesOf(usage.out))
        if (line.compare(0, 3, "  -") == 0)
            for (const std::string& word : leadingWordsOf(line)) options.insert(word);
    return options;
}

TEST(ManualPage, RendersWithoutWarnings) {
    const CommandResult result =
        runCommand(std::string(QUARLIN_GROFF) + " -ww -z -man " + quoted(manualPage));
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.status, 0);
}

TEST(ManualPage, HasAnEntryForEveryOptionOfTheUsageText) {
    const CommandResult page =
        runCommand(std::string(QUARLIN_GROFF) + " -man -Tascii -P-cbou " + quoted(manualPage));
    ASSERT_EQ(page.status, 0) << page.output;
    std::set<std::string> entries;  // leading words of the rendered lines
    for (const std::string& line : linesOf(page.output))
        for (const std::string& word : leadingWordsOf(line)) entries.insert(word);
    const std::set<std::string> options = usageOptions();
    ASSERT_FALSE(options.empty());
    for (const std::string& option : options) EXPECT_EQ(entries.count(option), 1u) << option;
}

// What the completion function offers for the words typed so far, the last
// one being completed, in a directory that holds one file, lamps.def, and
// one directory, src.
std::vector<std::string> completionsOf(const std::vector<std::string>& words) {
    TemporaryDirectory directory;
    writeFile(directory / "lamps.def", "");
    mkdir((directory / "src").c_str(), 0755);
    std::string wordList;
    for (const std::string& word : words) wordList += " " + quoted(word);
    const std::string script = "source " + quoted(completionScript) + "; COMP_WORDS=(" + wordList +
                               "); COMP_CWORD=" + std::to_string(words.size() - 1) +
                               "; _quarlin; printf '%s\\n' \"${COMPREPLY[@]}\"";
    const CommandResult result =
        runCommand("cd " + quoted(directory.path()) + " && bash -c " + quoted(script));
    std::vector<std::string> completions;
    for (const std::string& line : linesOf(result.output))
        if (!line.empty()) completions.push_back(line);
    return completions;
}

TEST(Completion, OffersEveryOptionOfTheUsageText) {
    const std::vector<std::string> offered = completionsOf({"quarlin", "-"});
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), usageOptions());
}

TEST(Completion, OffersWhatEachPlaceTakes) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> completions;
    };
    const std::vector<Case> cases = {
        {{"quarlin", "-format", ""}, {"def", "ent"}},
        {{"quarlin", "-format", "e"}, {"ent"}},
        {{"quarlin", "-noauto-"}, {"-noauto-offset-glob", "-noauto-bob-glob"}},
        {{"quarlin", "-bob-glob", ""}, {}},
        {{"quarlin", "-bobparms", ""}, {}},
        {{"quarlin", "l"}, {"lamps.def"}},
        {{"quarlin", "-bob", "lamps.def", ""}, {"lamps.def", "src"}},
        {{"quarlin", "-scan", ""}, {"lamps.def", "src"}},
        {{"quarlin", "-scan", "s"}, {"src"}},
        {{"quarlin", "-sc"}, {"-scan"}},
        {{"quarlin", "--"}, {"--", "--help", "--version"}},
        {{"quarlin", "--", "-"}, {}},
    };
    for (const Case& c : cases) {
        std::string typed;
        for (const std::string& word : c.words) typed += "[" + word + "]";
        // Files come in the order the directory lists them.
        const std::vector<std::string> offered = completionsOf(c.words);
        EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()),
                  std::set<std::string>(c.completions.begin(), c.completions.end()))
            << typed;
    }
}

// The options that the manual page describes: those that the line after
// each ".TP" of its OPTIONS section names.
std::set<std::string> manualPageOptions() {
    std::set<std::string> options;
    bool inOptions = false;
    bool entryLine = false;
    for (const std::string& line : linesOf(readFile(manualPage))) {
        if (line.compare(0, 4, ".SH ") == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (entryLine) {
            std::istringstream words(line);
            for (std::string word; words >> word;) {
                if (word.compare(0, 2, "\\-") != 0) continue;
                std::string option;
                for (std::size_t i = 0; i < word.size(); ++i)
                    if (word[i] != '\\' && word[i] != '"' && word[i] != ',') option += word[i];
                options.insert(option);
            }
        }
        entryLine = line == ".TP";
    }
    return options;
}

// The options that the web page gives: those of its input modes and of its
// controls.
std::set<std::string> webPageOptions() {
    const std::string script = readFile(sourceDirectory + "/web/options.js");
    const std::regex option("(?:switch|name): '(-[^']*)'");
    std::set<std::string> options;
    for (std::sregex_iterator match(script.begin(), script.end(), option), end; match != end;
         ++match)
        options.insert((*match)[1]);
    return options;
}

// The usage text comes from the program's table of options; the manual
// page, the completion and the web page each list the same options. The
// page shows no help or version text and puts a name after "--" itself.
TEST(Options, AreTheSameInTheUsageTextManualPageCompletionAndWebPage) {
    const std::set<std::string> options = usageOptions();
    ASSERT_EQ(options.count("-format"), 1u);
    EXPECT_EQ(manualPageOptions(), options);
    const std::vector<std::string> offered = completionsOf({"quarlin", "-"});
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), options);
    std::set<std::string> onPage = webPageOptions();
    onPage.insert({"-help", "-h", "--help", "-version", "--version", "--"});
    EXPECT_EQ(onPage, options);
}

TEST(Install, PutsProgramManualPageAndCompletionUnderThePrefix) {
    TemporaryDirectory prefix;
    const CommandResult install =
        runCommand(std::string(QUARLIN_CMAKE) + " --install " + quoted(QUARLIN_BUILD_DIR) +
                   " --prefix " + quoted(prefix.path()));
    ASSERT_EQ(install.status, 0) << install.output;

    const CommandResult version = runCommand(quoted(prefix / "bin/quarlin") + " -version");
    EXPECT_EQ(version.output, "quarlin 1.3\n");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(readFile(prefix / "share/man/man1/quarlin.1"), readFile(manualPage));
    EXPECT_EQ(readFile(prefix / "share/bash-completion/completions/quarlin"),
              readFile(completionScript));
}

// The version is set in one place, CMakeLists.txt, from which the program
// takes it; the manual page's title line and the newest entry of the
// changelog repeat it and must name the version that the program prints.
TEST(Version, ManualPageAndChangelogNameTheProgramsVersion) {
    const ProgramResult result = runProgram({{"-version"}, "", ""}, sourceDirectory);
    const std::string prefix = "quarlin ";
    ASSERT_EQ(result.out.compare(0, prefix.size(), prefix), 0) << result.out;
    const std::string version =
        result.out.substr(prefix.size(), result.out.size() - prefix.size() - 1);

    const std::vector<std::string> page = linesOf(readFile(manualPage));
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page[0].find("\"quarlin " + version + "\""), std::string::npos) << page[0];

    std::string newestEntry;
    for (const std::string& line : linesOf(readFile(sourceDirectory + "/CHANGELOG.md"))) {
        if (line.compare(0, 4, "## [") != 0) continue;
        newestEntry = line;
        break;
    }
    EXPECT_EQ(newestEntry.compare(0, version.size() + 5, "## [" + version + "]"), 0) << newestEntry;
}

// An example of the README: after a line "<!-- check -->", a fenced block
// holding one command line "quarlin ...", then a fenced block holding exactly
// what it prints on standard output, run in the source directory. What it
// prints on standard error, if anything, is the fenced block after a later
// line "<!-- standard error -->".
struct ReadmeExample {
    std::string command;
    std::string output;
    std::string err;
};

void PrintTo(const ReadmeExample& example, std::ostream* stream) {
    *stream << example.command.substr(0, example.command.find('\n'));
}

// The lines of the fenced block that starts at or after line `at`; `at`
// moves past the block.
std::string fencedBlockAt(const std::vector<std::string>& lines, std::size_t& at) {
    while (at < lines.size() && lines[at].compare(0, 3, "```") != 0) ++at;
    std::string block;
    for (++at; at < lines.size() && lines[at] != "```"; ++at) block += lines[at] + "\n";
    ++at;
    return block;
}

std::vector<ReadmeExample> readmeExamples() {
    const std::vector<std::string> lines = linesOf(readFile(sourceDirectory + "/README.md"));
    std::vector<ReadmeExample> examples;
    std::size_t at = 0;
    while (at < lines.size()) {
        const std::string& line = lines[at++];
        if (line == "<!-- standard error -->" && !examples.empty()) {
            examples.back().err = fencedBlockAt(lines, at);
        } else if (line == "<!-- check -->") {
            ReadmeExample example;
            example.command = fencedBlockAt(lines, at);
            example.output = fencedBlockAt(lines, at);
            examples.push_back(example);
        }
    }
    return examples;
}

// Splits a command line into words at blanks; single or double quotes keep
// a word together.
std::vector<std::string> wordsOf(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = '\0';
    for (char c : commandLine) {
        if (quote != '\0') {
            if (c == quote)
                quote = '\0';
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// After a line "<!-- file: path -->", the fenced block that follows holds
// the whole file at that path, relative to the source directory.
TEST(Readme, ShowsTheExampleFilesAsTheyAre) {
    const std::string marker = "<!-- file: ";
    const std::vector<std::string> lines = linesOf(readFile(sourceDirectory + "/README.md"));
    std::size_t at = 0;
    while (at < lines.size()) {
        const std::string& line = lines[at++];
        if (line.compare(0, marker.size(), marker) != 0) continue;
        const std::string path = line.substr(marker.size(), line.size() - marker.size() - 4);
        EXPECT_EQ(fencedBlockAt(lines, at), readFile(sourceDirectory + "/" + path)) << path;
    }
}

TEST(Readme, ShowsADefAndAnEntExample) {
    std::string commands;
    for (const ReadmeExample& example : readmeExamples()) commands += example.command;
    EXPECT_NE(commands.find("examples/lamps.def"), std::string::npos) << commands;
    EXPECT_NE(commands.find("examples/items.ent"), std::string::npos) << commands;
}

class ReadmeExampleTest : public testing::TestWithParam<ReadmeExample> {};

TEST_P(ReadmeExampleTest, PrintsWhatTheReadmeShows) {
    const std::vector<std::string> words = wordsOf(GetParam().command);
    ASSERT_FALSE(words.empty());
    ASSERT_EQ(words[0], "quarlin");
    const ProgramResult result = runProgram(
        {std::vector<std::string>(words.begin() + 1, words.end()), "", ""}, sourceDirectory);
    EXPECT_EQ(result.out, GetParam().output);
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(, ReadmeExampleTest, testing::ValuesIn(readmeExamples()));

}  // namespace
}  // namespace quarlin_test
