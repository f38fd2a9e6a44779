// What -scan makes of a game's source tree, in figures: the classes, those
// with keys, the keys, the flag descriptions and the models, and how many
// body lines each form of comment line read. With --show FORM (a form name
// or an outcome, "repeated" or "skipped"; repeatable) it lists those lines
// as file:line: text, to be looked at by eye.
//   scan_figures [--show FORM]... DIRECTORY-OR-FILE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scan/comment_finder.h"
#include "scan/source_tree.h"

namespace {

// Counts what the source scan finds and prints the totals. For each file, scanFile hands the text
// to quarlin::readQuakedComments, whose three callbacks add classes, warnings and body lines to
// one Figures. That object and the set of class names are shared by all files of a run, so a class
// name met again in a later file is not counted twice. Lines asked for with --show are printed
// during the scan and so come before the totals.
struct Figures {
    std::size_t classes = 0;
    std::size_t classesWithKeys = 0;
    std::size_t keys = 0;
    std::size_t flagDescriptions = 0;
    std::size_t models = 0;
    std::size_t warnings = 0;
    std::map<std::string, std::size_t> lines;  // "form" or "form (outcome)"
};

// Binary mode keeps the bytes as they are, CR included; a file that does not open gives an empty
// string.
std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The views point into the caller's text, which must outlive them. "a\nb\n" gives two lines, with
// no empty one after the last line feed.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        // Without this break, end + 1 would wrap to 0, nothing would be removed and the loop would
        // never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

void scanFile(const std::string& path, const std::set<std::string>& shown,
              std::set<std::string>& names, Figures& figures) {
    const std::string text = readWhole(path);
    const std::vector<std::string_view> lines = linesOf(text);
    quarlin::readQuakedComments(
        text,
        [&](const quarlin::EntityClass& entityClass, const quarlin::HeaderPlace&) {
            // The first class of a name counts; a later one adds no keys, flags or model, though
            // its warnings and body lines still count.
            if (!names.insert(entityClass.name).second) return;
            ++figures.classes;
            if (!entityClass.keys.empty()) ++figures.classesWithKeys;
            figures.keys += entityClass.keys.size();
            // A flag counts when the same slot holds both a name and a description.
            for (std::size_t bit = 0; bit < quarlin::FlagTexts::slotCount; ++bit)
                if (!entityClass.flagNames[bit].empty() &&
                    !entityClass.flagDescriptions[bit].empty())
                    ++figures.flagDescriptions;
            if (!entityClass.model.empty()) ++figures.models;
        },
        [&](std::uint64_t, std::uint64_t, const std::string&) { ++figures.warnings; },
        [&](std::uint64_t line, const char* form, const char* outcome) {
            // The outcome "read" leaves the form's name bare; "skipped" adds " (skipped)", so each
            // outcome has its own total.
            const std::string name = std::string(outcome) == "read"
                                         ? std::string(form)
                                         : std::string(form) + " (" + outcome + ")";
            ++figures.lines[name];
            if (shown.count(form) != 0 || shown.count(outcome) != 0)
                std::printf("%s:%llu: %s\n", path.c_str(), static_cast<unsigned long long>(line),
                            std::string(lines[line - 1]).c_str());
        });
}

}  // namespace

int main(int argc, char** argv) {
    std::set<std::string> shown;
    std::string input;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--show" && i + 1 < argc)
            shown.insert(argv[++i]);
        else
            input = argument;
    }
    if (input.empty()) {
        std::fprintf(stderr, "usage: scan_figures [--show FORM]... DIRECTORY-OR-FILE\n");
        return 2;
    }
    Figures figures;
    std::set<std::string> names;
    if (quarlin::isDirectory(input)) {
        for (const std::string& file : quarlin::listSourceFiles(input))
            scanFile(quarlin::joinPath(input, file), shown, names, figures);
    } else {
        scanFile(input, shown, names, figures);
    }
    std::printf(
        "classes %zu\nclasses with keys %zu\nkeys %zu\nflag descriptions %zu\n"
        "models %zu\nwarnings %zu\nbody lines by form:\n",
        figures.classes, figures.classesWithKeys, figures.keys, figures.flagDescriptions,
        figures.models, figures.warnings);
    // The map is sorted, so the forms print in byte order of their names.
    for (const auto& [form, count] : figures.lines) std::printf("  %s %zu\n", form.c_str(), count);
    return 0;
}
