// Writes a large DEF or ENT input of a given size, or a tree of source
// files, the same bytes for the same seed on every machine.
//
//   generate_input KIND SIZE SEED OUTPUT
//   generate_input tree SIZE SEED DIRECTORY [FILES]
//
// SIZE is a number of bytes with an optional K or M suffix (KiB, MiB). The
// kinds:
//   def, ent      realistic classes, like those that game sources ship:
//                 point and brush classes with descriptions of several
//                 lines, typed keys, spawnflags with descriptions, models
//                 and section lines;
//   def-keys, ent-keys
//                 one class whose keys fill SIZE;
//   def-line      one class whose description is one line that fills SIZE;
//   ent-comments  small classes with a comment "<!-- c -->" between each two.
// The output ends after the class (or key, or word) that reaches SIZE, and
// the size in bytes of its largest class's text is printed on standard
// output. A tree holds FILES (default 600) files of C and QuakeC code in
// twelve directories, SIZE in all, of differing sizes: each class's QUAKED
// comment followed by a function, and in one file of five an item table
// whose comments are indented.
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// splitmix64: small, fast and the same everywhere, unlike the standard
// library's distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    /// A number from `low` to `high`, both included.
    int between(int low, int high) {
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }

    /// True `percent` times in a hundred.
    bool chance(int percent) { return between(1, 100) <= percent; }

    template <std::size_t N>
    const char* pick(const char* const (&items)[N]) {
        return items[next() % N];
    }

private:
    std::uint64_t state_;
};

const char* const classPrefixes[] = {
    "ammo",    "weapon", "item", "func",     "trigger", "target",  "info", "misc",
    "monster", "path",   "team", "holdable", "light",   "shooter", "env",
};
const char* const nameWords[] = {
    "bullets",   "cells",    "rockets", "shells",    "slugs",  "grenades",   "belt",
    "armor",     "health",   "door",    "plat",      "button", "train",      "rotating",
    "bobbing",   "pendulum", "static",  "multiple",  "push",   "teleport",   "hurt",
    "relay",     "delay",    "speaker", "print",     "score",  "remove",     "position",
    "camp",      "null",     "notnull", "player",    "start",  "deathmatch", "intermission",
    "corner",    "model",    "portal",  "gamemodel", "flag",   "redobelisk", "blueobelisk",
    "spotlight", "spawner",  "walker",  "ranger",    "knight", "ogre",       "zombie",
    "fiend",     "shambler", "vore",    "scrag",     "spawn",
};
const char* const colorComponents[] = {
    "0", "1", "0.5", ".3", ".5", "1.0", "0.77", ".88", "0.25", ".8", "0.1", ".65",
};
const char* const flagWords[] = {
    "SUSPENDED",   "START_OFF", "TOGGLE",    "SILENT",   "NO_BOTS",     "NO_HUMANS",
    "SLOW",        "REVERSE",   "X_AXIS",    "Y_AXIS",   "CRUSHER",     "LOOP",
    "ACTIVATOR",   "RED_ONLY",  "BLUE_ONLY", "RANDOM",   "NOT_IN_EASY", "NOT_IN_NORMAL",
    "NOT_IN_HARD", "NOT_IN_DM", "AMBUSH",    "FLOATING", "SPIN",        "DARK",
    "BLINK",       "FAST",      "NOTEAM",
};
struct KeyKind {
    const char* key;
    const char* element;  // the ENT element that gives the key its type
};
const KeyKind keyKinds[] = {
    {"angle", "angle"},
    {"angles", "angles"},
    {"count", "integer"},
    {"wait", "real"},
    {"random", "real"},
    {"speed", "real"},
    {"dmg", "integer"},
    {"health", "integer"},
    {"lip", "integer"},
    {"height", "integer"},
    {"team", "string"},
    {"gametype", "string"},
    {"notfree", "boolean"},
    {"notteam", "boolean"},
    {"notsingle", "boolean"},
    {"notbot", "boolean"},
    {"target", "target"},
    {"targetname", "targetname"},
    {"noise", "sound"},
    {"message", "string"},
    {"model2", "model"},
    {"_color", "color"},
    {"light", "integer"},
    {"radius", "real"},
    {"phase", "real"},
    {"spawnflags", "integer"},
    {"targetShaderName", "texture"},
    {"targetShaderNewName", "texture"},
    {"_celshader", "texture"},
    {"_lightmapscale", "real"},
    {"_castshadows", "integer"},
    {"_receiveshadows", "integer"},
};
const char* const words[] = {
    "the",       "entity",     "will",      "be",         "a",         "of",         "to",
    "and",       "when",       "player",    "is",         "triggered", "by",         "this",
    "in",        "map",        "default",   "value",      "set",       "for",        "it",
    "on",        "not",        "with",      "that",       "items",     "team",       "game",
    "spawn",     "respawn",    "seconds",   "time",       "delay",     "random",     "used",
    "target",    "targets",    "activated", "shader",     "model",     "sound",      "light",
    "surface",   "angle",      "direction", "speed",      "units",     "per",        "second",
    "damage",    "health",     "amount",    "given",      "picked",    "up",         "floor",
    "drop",      "ground",     "bots",      "ignore",     "mode",      "modes",      "free",
    "all",       "tournament", "single",    "deathmatch", "capture",   "flag",       "obelisk",
    "harvester", "height",     "distance",  "movement",   "rotation",  "axis",       "origin",
    "brush",     "brushes",    "compiler",  "only",       "specifies", "projection", "shadows",
    "cast",      "receive",    "minimum",   "maximum",    "wait",      "after",      "before",
    "can",       "must",       "should",    "if",         "from",      "any",        "each",
    "every",     "other",      "its",       "their",      "all",       "key",        "keys",
    "notes",     "see",        "below",     "above",      "also",      "then",       "there",
    "which",     "where",
};
const char* const modelDirectories[] = {
    "models/powerups/ammo", "models/powerups/armor", "models/powerups/health", "models/weapons2",
    "models/mapobjects",    "models/flags",          "models/monsters",
};

struct Key {
    std::string key;
    std::string element;
    std::string description;
};

struct Flag {
    std::string name;   // empty for an unnamed slot
    std::string title;  // the ENT flag element's "name" attribute
    std::string description;
};

struct GeneratedClass {
    std::string name;
    bool solid = false;
    std::string color;
    int mins[3] = {0, 0, 0};
    int maxs[3] = {0, 0, 0};
    std::vector<Flag> flags;  // slot by slot from bit 0
    std::vector<std::string> descriptionLines;
    std::vector<Key> keys;
    std::vector<std::string> notes;
    std::string model;
};

std::string sentence(Random& random, int wordCount) {
    std::string text;
    for (int i = 0; i < wordCount; ++i) {
        if (i > 0) text += ' ';
        text += random.pick(words);
    }
    if (!text.empty()) text[0] = static_cast<char>(text[0] - 'a' + 'A');
    text += '.';
    return text;
}

// A line of one to three sentences, now and then with a quoted word or a
// default value, as real help texts have.
std::string textLine(Random& random, int minWords, int maxWords) {
    std::string line = sentence(random, random.between(minWords, maxWords));
    const int more = random.between(0, 2);
    for (int i = 0; i < more; ++i) line += ' ' + sentence(random, random.between(4, 12));
    if (random.chance(20)) line += " See \"" + std::string(random.pick(words)) + "\" below.";
    if (random.chance(30)) line += " Default: " + std::to_string(random.between(0, 300)) + ".";
    return line;
}

std::string className(Random& random, std::uint64_t index) {
    std::string name = random.pick(classPrefixes);
    name += '_';
    name += random.pick(nameWords);
    // Most classes get a number so that names stay distinct in a huge file.
    if (random.chance(90)) name += '_' + std::to_string(index);
    return name;
}

void fillBox(Random& random, GeneratedClass& entityClass) {
    const int half = 4 * random.between(1, 16);
    const int bottom = random.chance(50) ? -half : -4 * random.between(0, 8);
    const int top = random.chance(60) ? half : 4 * random.between(1, 24);
    entityClass.mins[0] = entityClass.mins[1] = -half;
    entityClass.mins[2] = bottom;
    entityClass.maxs[0] = entityClass.maxs[1] = half;
    entityClass.maxs[2] = top;
}

void fillFlags(Random& random, GeneratedClass& entityClass) {
    const int count = random.chance(35) ? 0 : random.between(1, 6);
    for (int bit = 0; bit < count; ++bit) {
        Flag flag;
        if (bit == 0 || random.chance(85)) {
            flag.name = random.pick(flagWords);
            flag.title = sentence(random, random.between(2, 4));
            flag.title.pop_back();  // a title, not a sentence
            if (random.chance(80)) flag.description = textLine(random, 6, 16);
        }
        entityClass.flags.push_back(flag);
    }
}

void fillKeys(Random& random, GeneratedClass& entityClass) {
    const int count = random.between(2, 16);
    for (int i = 0; i < count; ++i) {
        const KeyKind& kind = keyKinds[random.next() % (sizeof keyKinds / sizeof keyKinds[0])];
        entityClass.keys.push_back({kind.key, kind.element, textLine(random, 5, 18)});
    }
}

GeneratedClass generateClass(Random& random, std::uint64_t index) {
    GeneratedClass entityClass;
    entityClass.name = random.chance(1) ? "light" : className(random, index);
    entityClass.solid = random.chance(25);
    entityClass.color = std::string(random.pick(colorComponents)) + ' ' +
                        random.pick(colorComponents) + ' ' + random.pick(colorComponents);
    if (!entityClass.solid) fillBox(random, entityClass);
    fillFlags(random, entityClass);
    const int descriptionLines = random.between(1, 4);
    for (int i = 0; i < descriptionLines; ++i)
        entityClass.descriptionLines.push_back(textLine(random, 6, 24));
    fillKeys(random, entityClass);
    const int notes = random.chance(40) ? 0 : random.between(1, 4);
    for (int i = 0; i < notes; ++i) entityClass.notes.push_back(textLine(random, 10, 30));
    if (!entityClass.solid && random.chance(45))
        entityClass.model = std::string(random.pick(modelDirectories)) + '/' +
                            random.pick(nameWords) + (random.chance(70) ? ".md3" : ".mdl");
    return entityClass;
}

void appendTriple(std::string& text, const int (&values)[3]) {
    text += '(';
    for (int i = 0; i < 3; ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(values[i]);
    }
    text += ')';
}

// DEF: a QUAKED comment. Descriptions mix paragraph lines with continuation
// lines (a leading blank); keys come in the quoted, colon and OR forms.
void appendDef(std::string& text, const GeneratedClass& entityClass, Random& random) {
    text += "/*QUAKED ";
    text += entityClass.name;
    text += " (" + entityClass.color + ") ";
    if (entityClass.solid) {
        text += '?';
    } else {
        appendTriple(text, entityClass.mins);
        text += ' ';
        appendTriple(text, entityClass.maxs);
    }
    for (const Flag& flag : entityClass.flags) text += ' ' + (flag.name.empty() ? "-" : flag.name);
    text += '\n';
    if (!entityClass.model.empty()) {
        text += "-------- MODEL FOR RADIANT ONLY - DO NOT SET THIS AS A KEY --------\n";
        text += "model=\"" + entityClass.model + "\"\n";
    }
    for (std::size_t i = 0; i < entityClass.descriptionLines.size(); ++i) {
        if (i > 0 && random.chance(30)) text += ' ';
        text += entityClass.descriptionLines[i] + '\n';
    }
    text += "-------- KEYS --------\n";
    for (const Key& key : entityClass.keys) {
        const int form = random.between(1, 10);
        if (form <= 7)
            text += '"' + key.key + "\" : " + key.description + '\n';
        else if (form <= 9)
            text += key.key + ": " + key.description + '\n';
        else
            text += "old" + key.key + " OR " + key.key + ": " + key.description + '\n';
    }
    text += "-------- SPAWNFLAGS --------\n";
    for (const Flag& flag : entityClass.flags)
        if (!flag.name.empty() && !flag.description.empty())
            text += flag.name + " : " + flag.description + '\n';
    if (!entityClass.notes.empty()) {
        text += "-------- NOTES --------\n";
        for (const std::string& note : entityClass.notes) text += note + '\n';
    }
    text += "*/\n\n";
}

// ENT: the same class as an element whose text and children follow the
// layout of shipped files.
void appendEnt(std::string& text, const GeneratedClass& entityClass) {
    text += entityClass.solid ? "<group" : "<point";
    text += " name=\"" + entityClass.name + "\" color=\"" + entityClass.color + '"';
    if (!entityClass.solid) {
        text += " box=\"";
        for (int v : entityClass.mins) text += std::to_string(v) + ' ';
        for (int i = 0; i < 3; ++i)
            text += std::to_string(entityClass.maxs[i]) + (i < 2 ? " " : "");
        text += '"';
    }
    if (!entityClass.model.empty()) text += " model=\"" + entityClass.model + '"';
    text += ">\n";
    for (const std::string& line : entityClass.descriptionLines) text += line + '\n';
    text += "-------- KEYS --------\n";
    for (const Key& key : entityClass.keys) {
        std::string title = key.key.substr(key.key[0] == '_' ? 1 : 0);
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
        text += '<' + key.element + " key=\"" + key.key + "\" name=\"" + title + "\">" +
                key.description + "</" + key.element + ">\n";
    }
    text += "-------- SPAWNFLAGS --------\n";
    for (std::size_t bit = 0; bit < entityClass.flags.size(); ++bit) {
        const Flag& flag = entityClass.flags[bit];
        if (flag.name.empty()) continue;
        text += "<flag key=\"" + flag.name + "\" name=\"" + flag.title + "\" bit=\"" +
                std::to_string(bit) + "\">" + flag.description + "</flag>\n";
    }
    if (!entityClass.notes.empty()) {
        text += "-------- NOTES --------\n";
        for (const std::string& note : entityClass.notes) text += note + '\n';
    }
    text += entityClass.solid ? "</group>\n" : "</point>\n";
}

bool parseSize(const char* text, std::uint64_t& size) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text) return false;
    std::uint64_t unit = 1;
    if (*end == 'K')
        unit = 1 << 10, ++end;
    else if (*end == 'M')
        unit = 1 << 20, ++end;
    if (*end != '\0') return false;
    size = value * unit;
    return true;
}

bool writeAll(std::FILE* output, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), output) == text.size();
}

// The text of one input, written out in pieces of about 1 MiB as it grows,
// and the size of its largest class.
class Output {
public:
    explicit Output(std::FILE* file) : file_(file) {}

    std::string& text() { return text_; }
    /// The bytes made so far, written or not.
    std::uint64_t size() const { return written_ + text_.size(); }
    std::uint64_t largestClass() const { return largestClass_; }

    /// Marks the start of a class at the end of the text.
    void startClass() { classStart_ = size(); }
    /// Marks the end of the class at the end of the text.
    void endClass() { largestClass_ = std::max(largestClass_, size() - classStart_); }

    /// Writes the text out once it holds 1 MiB; false when writing fails.
    bool writeFull() { return text_.size() < (1 << 20) || writeHeld(); }
    bool writeHeld() {
        if (!writeAll(file_, text_)) return false;
        written_ += text_.size();
        text_.clear();
        return true;
    }

private:
    std::FILE* file_;
    std::string text_;
    std::uint64_t written_ = 0;
    std::uint64_t classStart_ = 0;
    std::uint64_t largestClass_ = 0;
};

const char* const entStart = "<?xml version=\"1.0\"?>\n<classes>\n";
const char* const entEnd = "</classes>\n";

// Realistic classes until `size`.
bool generateClasses(bool ent, std::uint64_t size, std::uint64_t seed, Output& output) {
    Random random(seed);
    // The DEF layout draws from its own generator, so that both formats of
    // one seed hold the same classes.
    Random layoutRandom(~seed);
    output.text() = ent ? entStart : "// Entity definitions, generated for benchmarks\n\n";
    for (std::uint64_t index = 0; output.size() < size; ++index) {
        const GeneratedClass entityClass = generateClass(random, index);
        output.startClass();
        if (ent)
            appendEnt(output.text(), entityClass);
        else
            appendDef(output.text(), entityClass, layoutRandom);
        output.endClass();
        if (!output.writeFull()) return false;
    }
    if (ent) output.text() += entEnd;
    return true;
}

// Small classes, each followed by a comment.
bool generateCommentedClasses(std::uint64_t size, std::uint64_t seed, Output& output) {
    Random random(seed);
    output.text() = entStart;
    for (std::uint64_t index = 0; output.size() < size; ++index) {
        output.startClass();
        output.text() += "<point name=\"" + className(random, index) +
                         "\" color=\"0 0.5 1\" box=\"-16 -16 -16 16 16 16\">\n" +
                         sentence(random, 5) +
                         "\n<integer key=\"count\" name=\"Count\">How many.</integer>\n</point>\n";
        output.endClass();
        output.text() += "<!-- c -->\n";
        if (!output.writeFull()) return false;
    }
    output.text() += entEnd;
    return true;
}

// One class whose keys fill `size`.
bool generateManyKeys(bool ent, std::uint64_t size, Output& output) {
    output.text() = ent ? entStart : "// One class with very many keys\n\n";
    output.startClass();
    output.text() += ent ? "<point name=\"many_keys\" color=\"1 0 0\" box=\"-8 -8 -8 8 8 8\">\n"
                           "A class with very many keys.\n"
                         : "/*QUAKED many_keys (1 0 0) (-8 -8 -8) (8 8 8)\n"
                           "A class with very many keys.\n"
                           "-------- KEYS --------\n";
    for (std::uint64_t index = 0; output.size() < size; ++index) {
        const std::string number = std::to_string(index);
        if (ent)
            output.text() += "<integer key=\"key_" + number + "\" name=\"Key " + number +
                             "\">Key " + number + ".</integer>\n";
        else
            output.text() += "\"k" + number + "\" : Key " + number + ".\n";
        if (!output.writeFull()) return false;
    }
    output.text() += ent ? "</point>\n" : "*/\n";
    output.endClass();
    if (ent) output.text() += entEnd;
    return true;
}

// One class whose description is a single line that fills `size`.
bool generateLongLine(std::uint64_t size, std::uint64_t seed, Output& output) {
    Random random(seed);
    output.text() = "// One class with a very long line\n\n";
    output.startClass();
    output.text() += "/*QUAKED long_line (1 0 0) (-8 -8 -8) (8 8 8)\n";
    while (output.size() < size) {
        output.text() += ' ';
        output.text() += textLine(random, 6, 24);
        if (!output.writeFull()) return false;
    }
    output.text() += "\n*/\n";
    output.endClass();
    return true;
}

// Writes the input of `kind` to `file`; false when the kind is unknown or
// writing fails.
bool generate(const std::string& kind, std::uint64_t size, std::uint64_t seed, Output& output) {
    bool made = false;
    if (kind == "def" || kind == "ent")
        made = generateClasses(kind == "ent", size, seed, output);
    else if (kind == "ent-comments")
        made = generateCommentedClasses(size, seed, output);
    else if (kind == "def-keys" || kind == "ent-keys")
        made = generateManyKeys(kind == "ent-keys", size, output);
    else if (kind == "def-line")
        made = generateLongLine(size, seed, output);
    return made && output.writeHeld();
}

bool isInputKind(const char* kind) {
    for (const char* known : {"def", "ent", "def-keys", "ent-keys", "def-line", "ent-comments"})
        if (std::strcmp(kind, known) == 0) return true;
    return false;
}

// A function of a few statements after each class, as game code has.
void appendFunction(std::string& text, const GeneratedClass& entityClass, Random& random) {
    text += "void SP_" + entityClass.name + "(gentity_t *self) {\n";
    const int statements = random.between(8, 40);
    for (int i = 0; i < statements; ++i) {
        const KeyKind& kind = keyKinds[random.next() % (sizeof keyKinds / sizeof keyKinds[0])];
        if (random.chance(70)) {
            text += "\tself->" + std::string(kind.key) + " = " +
                    std::to_string(random.between(0, 999)) + ";\n";
        } else {
            text += "\tif (self->spawnflags & " + std::to_string(1 << random.between(0, 7)) +
                    ") {\n\t\tG_Printf(\"%s\\n\", \"" + sentence(random, random.between(3, 9)) +
                    "\");\n\t}\n";
        }
    }
    text += "}\n\n";
}

// An entry of an item table: the comment indented by a tab and closed by
// "*/" and a blank, then the entry itself.
void appendTableEntry(std::string& text, const GeneratedClass& entityClass, Random& random) {
    std::string comment;
    appendDef(comment, entityClass, random);
    comment.resize(comment.size() - 4);  // "*/\n\n"
    std::size_t start = 0;
    for (std::size_t end; (end = comment.find('\n', start)) != std::string::npos; start = end + 1)
        text += '\t' + comment.substr(start, end - start + 1);
    text += "\t*/ \n\t{\n\t\t\"" + entityClass.name + "\", " +
            std::to_string(random.between(1, 100)) + ", IT_" + random.pick(nameWords) +
            "\n\t},\n\n";
}

std::string treeFileName(int index, Random& random) {
    char name[64];
    const char* extension = random.chance(15) ? "qc" : random.chance(10) ? "h" : "c";
    std::snprintf(name, sizeof name, "dir%02d/g_%04d.%s", index % 12, index, extension);
    return name;
}

int generateTree(std::uint64_t size, std::uint64_t seed, const std::string& directory, int files) {
    Random random(seed);
    Random layoutRandom(~seed);
    std::uint64_t index = 0;
    for (int file = 0; file < files; ++file) {
        const std::filesystem::path path =
            std::filesystem::path(directory) / treeFileName(file, random);
        std::filesystem::create_directories(path.parent_path());
        // Between a fifth and nine fifths of the average size.
        const std::uint64_t target = size / static_cast<std::uint64_t>(files) *
                                     static_cast<std::uint64_t>(random.between(2, 18)) / 10;
        const bool table = file % 5 == 0;
        std::string text =
            "/*\n * Game code, generated for benchmarks.\n */\n\n#include \"g_local.h\"\n\n";
        if (table) text += "gitem_t itemList[] = {\n";
        while (text.size() < target) {
            const GeneratedClass entityClass = generateClass(random, index++);
            if (table) {
                appendTableEntry(text, entityClass, layoutRandom);
            } else {
                appendDef(text, entityClass, layoutRandom);
                appendFunction(text, entityClass, layoutRandom);
            }
        }
        if (table) text += "\t{ NULL }\n};\n";
        std::FILE* output = std::fopen(path.string().c_str(), "wb");
        if (output == nullptr) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), std::strerror(errno));
            return 1;
        }
        const bool written = writeAll(output, text);
        if (std::fclose(output) != 0 || !written) {
            std::fprintf(stderr, "%s: could not write\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t size = 0;
    if (argc >= 5 && argc <= 6 && std::strcmp(argv[1], "tree") == 0 && parseSize(argv[2], size)) {
        const int files = argc == 6 ? std::atoi(argv[5]) : 600;
        if (files < 1) return 2;
        return generateTree(size, std::strtoull(argv[3], nullptr, 10), argv[4], files);
    }
    if (argc != 5 || !isInputKind(argv[1]) || !parseSize(argv[2], size)) {
        std::fprintf(stderr,
                     "usage: %s def|ent|def-keys|ent-keys|def-line|ent-comments SIZE[K|M] SEED "
                     "OUTPUT\n"
                     "       %s tree SIZE[K|M] SEED DIRECTORY [FILES]\n",
                     argv[0], argv[0]);
        return 2;
    }
    const std::uint64_t seed = std::strtoull(argv[3], nullptr, 10);
    std::FILE* file = std::fopen(argv[4], "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[4], std::strerror(errno));
        return 1;
    }
    Output output(file);
    const bool made = generate(argv[1], size, seed, output);
    if (std::fclose(file) != 0 || !made) {
        std::fprintf(stderr, "%s: could not write\n", argv[4]);
        return 1;
    }
    std::printf("%" PRIu64 "\n", output.largestClass());
    return 0;
}
