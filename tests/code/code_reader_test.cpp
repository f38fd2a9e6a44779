/*
 * Checks what CodeReader finds in C, C++ and QuakeC game code. One group of tests runs read over a
 * whole text and compares the resulting CodeFacts: spawn and field tables, macros, constants,
 * declarations and functions. The other group passes the body of a single function to readEvents,
 * together with the parameters that read found, and compares its events in order. The helpers turn
 * results into short strings, so that a failure prints as readable text. The TextStore is created
 * before the facts and outlives them.
 */
#include "code/code_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarlin {
namespace {

// `parameter` and `variable` count only for the kind they belong to. An argument that is no known
// object, such as a literal, becomes "-".
std::string objectText(ObjectKind object, std::uint32_t parameter, std::string_view variable) {
    switch (object) {
    case ObjectKind::parameter:
        return "p" + std::to_string(parameter);
    case ObjectKind::self:
        return "self";
    case ObjectKind::variable:
        return "v:" + std::string(variable);
    case ObjectKind::none:
        break;
    }
    return "-";
}

// The "@" marks a value that is still a name to be looked up: FRAMETIME gives " = @FRAMETIME", the
// number 400 gives " = 400". An empty text prints nothing, so an empty default and no default look
// alike in the expected lines.
std::string valueText(const CodeValue& value) {
    if (value.text.empty()) return std::string();
    return std::string(value.isName ? " = @" : " = ") + std::string(value.text);
}

// Each event as one line: "read p0 speed = 400", "key lip float = 8",
// "call InitMover(p0, p0.model)".
std::vector<std::string> eventsOf(const FunctionEvents& function) {
    // Indexed by the value of EventKind, so the order of these words must follow the order of the
    // enumerators.
    static const char* const kinds[] = {"read", "write", "update", "key", "call"};
    std::vector<std::string> lines;
    for (const CodeEvent& event : function.events) {
        std::string line = kinds[static_cast<int>(event.kind)];
        if (event.kind == EventKind::call) {
            line +=
                std::string(" ") + (event.memberCall ? "." : "") + std::string(event.name) + "(";
            for (std::uint32_t i = 0; i < event.argumentCount; ++i) {
                // The arguments of all calls of the function share one vector; an event holds the
                // index of its first argument and their count.
                const CallArgument& argument = function.arguments[event.firstArgument + i];
                if (i > 0) line += ", ";
                line += objectText(argument.object, argument.parameter, argument.variable);
                if (!argument.path.empty()) line += "." + std::string(argument.path);
            }
            line += ")";
        } else if (event.kind == EventKind::keyRead) {
            // "?" stands for a key whose type the code does not reveal, as when it is only asked
            // whether the key was given.
            line += " " + std::string(event.name) + " " +
                    (event.type.empty() ? std::string("?") : std::string(event.type)) +
                    valueText(event.value);
        } else {
            line += " " + objectText(event.object, event.parameter, event.name) + " " +
                    std::string(event.path) + valueText(event.value);
        }
        lines.push_back(line);
    }
    return lines;
}

// The events of the only function of `code`.
std::vector<std::string> eventsOfCode(const std::string& code, bool quakeC = false) {
    // Declared ahead of the reader and the facts, so it is destroyed after both.
    TextStore store;
    CodeReader reader(store);
    CodeFacts facts = reader.read(code, quakeC);
    // An ASSERT cannot be used in a function that returns a value, so the check is an EXPECT
    // followed by an early return that keeps functions[0] from being read out of range.
    EXPECT_EQ(facts.functions.size(), 1u) << code;
    if (facts.functions.empty()) return {};
    const FunctionFacts& function = facts.functions[0];
    // bodyStart and bodySize are offsets into the text given to read, so the body has to be cut
    // from that same text.
    const std::string_view body =
        std::string_view(code).substr(function.bodyStart, function.bodySize);
    return eventsOf(reader.readEvents(body, facts.parametersOf(function), quakeC));
}

// The reader is gone when this returns, and the text is often a temporary that ends with the
// calling statement, yet the facts are used after both. The store therefore comes from the caller,
// who must keep it as long as the facts.
CodeFacts factsOf(const std::string& code, bool quakeC, TextStore& store) {
    CodeReader reader(store);
    return reader.read(code, quakeC);
}

// Sorts the rows of five arrays into three lists by the shape of each row, not by the type of its
// array. Table numbers run on across spawn and field arrays alike: spawns is 0, commands 1, fields
// 2 and entity_fields 3. Rows without a leading text, such as {0, 0} and {NULL}, appear in no
// list.
TEST(CodeReader, ReadsTheTablesOfSpawnFunctionsAndFields) {
    TextStore store;
    const CodeFacts facts = factsOf(R"(
spawn_t spawns[] = {
    {"func_door", SP_func_door},
    {"item_botroam", SP_item_botroam},
    {0, 0}
};
cmd_t commands[] = {
    {"give", Cmd_Give_f, CMD_CHEAT},
    {"noclip", Cmd_Noclip_f}
};
field_t fields[] = {
    {"classname", FOFS(classname), F_LSTRING},
    {"origin", FOFS(s.origin), F_VECTOR},
    {"light", 0, F_IGNORE},
    {"lip", STOFS(lip), F_INT, FFL_SPAWNTEMP},
    {"enemy", FOFS(enemy), F_EDICT, FFL_NOSPAWN},
};
static const spawn_field_t entity_fields[] = {
    FIELD_AUTO(speed),
    FIELD_AUTO_NAMED("moveorigin", move_origin),
};
gitem_t itemlist[] = {
    {NULL},
    {"item_armor_body", Pickup_Armor, NULL, "misc/ar1_pkup.wav"},
};
)",
                                    false, store);
    // A row of just a text and a name is a spawn entry, so "noclip" is listed although it is a
    // command; the missing "named" is what tells its table apart. The row for "give" has a third
    // item and goes to the general table entries instead.
    std::vector<std::string> entries;
    for (const SpawnEntry& entry : facts.spawnEntries)
        entries.push_back(std::string(entry.className) + " " + std::string(entry.functionName) +
                          " " + std::to_string(entry.table) +
                          (facts.spawnTables[entry.table].namedForSpawning ? " named" : ""));
    EXPECT_EQ(entries, (std::vector<std::string>{"func_door SP_func_door 0 named",
                                                 "item_botroam SP_item_botroam 0 named",
                                                 "noclip Cmd_Noclip_f 1"}));
    // The FIELD_AUTO forms have neither an offset macro nor a type word. Both stay empty, which
    // gives the expected "speed (speed)  3" its two spaces. With one argument the name serves as
    // key and path; FIELD_AUTO_NAMED gives them separately. FFL_NOSPAWN sets notSpawned, while
    // FFL_SPAWNTEMP does not.
    std::vector<std::string> rows;
    for (const FieldRow& row : facts.fieldRows)
        rows.push_back(std::string(row.key) + " " + std::string(row.macro) + "(" +
                       std::string(row.path) + ") " + std::string(row.typeWord) +
                       (row.notSpawned ? " not spawned" : "") + " " + std::to_string(row.table));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "classname FOFS(classname) F_LSTRING 2", "origin FOFS(s.origin) F_VECTOR 2",
                        "lip STOFS(lip) F_INT 2", "enemy FOFS(enemy) F_EDICT not spawned 2",
                        "speed (speed)  3", "moveorigin (move_origin)  3"}));
    // Rows that begin with a text but fit neither list above land here. "light" is among them
    // because its second item is 0 and not an offset macro, even though its neighbours are field
    // rows.
    std::vector<std::string> items;
    for (const TableEntry& entry : facts.tableEntries)
        items.push_back(std::string(entry.arrayType) + " " + std::string(entry.firstText));
    EXPECT_EQ(items,
              (std::vector<std::string>{"cmd_t give", "field_t light", "gitem_t item_armor_body"}));
}

// The function ahead of the table has Spawn in its name, but the declaration of etlib does not.
// The flag must stay false, so words from earlier code may not leak into the table's own
// declaration.
TEST(CodeReader, NamesATableForSpawningByItsOwnDeclaration) {
    TextStore store;
    const CodeFacts facts = factsOf(
        "static int G_SpawnLua(lua_State *L) { return 0; }\n"
        "static const luaL_Reg etlib[] = { {\"G_Print\", et_print} };",
        false, store);
    ASSERT_EQ(facts.spawnEntries.size(), 1u);
    EXPECT_FALSE(facts.spawnTables[facts.spawnEntries[0].table].namedForSpawning);
}

// Such a text is meant to be included between the braces of an array, so it has rows but no
// declaration. The rows still share one table, which cannot be named for spawning because there is
// no name to judge by.
TEST(CodeReader, TakesTheEntriesOfATableThatAFileIncludes) {
    TextStore store;
    const CodeFacts facts = factsOf(
        "{\"breakable_brush\", SP_breakable_brush},\n"
        "{\"character_elf\", SP_character_elf},\n",
        false, store);
    ASSERT_EQ(facts.spawnEntries.size(), 2u);
    EXPECT_EQ(facts.spawnEntries[1].className, "character_elf");
    EXPECT_EQ(facts.spawnEntries[0].table, facts.spawnEntries[1].table);
    EXPECT_FALSE(facts.spawnTables[facts.spawnEntries[0].table].namedForSpawning);
}

// The structure of a field macro is taken from the cast of NULL in FOFS and from the first
// argument of offsetof in STOFS. MAX has parameters but reaches into no structure, so it is
// neither a field macro nor a constant. The function pointer `think` is left out of the members,
// and const and extern do not become part of a type.
TEST(CodeReader, ReadsMacrosConstantsAndDeclarations) {
    TextStore store;
    const CodeFacts facts = factsOf(R"(
#define FOFS(x) (size_t)&(((edict_t *)NULL)->x)
#define STOFS(x) offsetof(spawn_temp_t, x)
#define FRAMETIME 0.1f
#define BIG (-0x10)
#define GREETING "hello"
#define MAX(a, b) ((a) > (b) ? (a) : (b))
struct spawn_temp_s {
    int lip, height;
    const char *noise;
    float (*think)(void);
    vec3_t skyaxis;
};
extern spawn_temp_t st;
level_locals_t level;
)",
                                    false, store);
    std::vector<std::string> macros;
    for (const FieldMacro& macro : facts.fieldMacros)
        macros.push_back(std::string(macro.name) + " " + std::string(macro.structure));
    EXPECT_EQ(macros, (std::vector<std::string>{"FOFS edict_t", "STOFS spawn_temp_t"}));
    // The value of a constant of a #define is read when a default names it.
    std::vector<std::string> constants;
    for (const Constant& constant : facts.constants) {
        std::string value;
        EXPECT_TRUE(constant.asWritten);
        // The stored text is the raw right-hand side, and constantValueOf works out the value on
        // demand: 0.1f loses its suffix, (-0x10) becomes -16 and "hello" loses its quotes.
        // EXPECT_TRUE also checks that each of these texts can be evaluated.
        EXPECT_TRUE(constantValueOf(constant.value.text, value)) << constant.value.text;
        constants.push_back(std::string(constant.name) + " " + value);
    }
    EXPECT_EQ(constants, (std::vector<std::string>{"FRAMETIME 0.1", "BIG -16", "GREETING hello"}));
    std::vector<std::string> members;
    // The star is put back from the `pointer` flag, because the type holds the word alone.
    for (const Declaration& member : facts.members)
        members.push_back(std::string(member.type) + (member.pointer ? "* " : " ") +
                          std::string(member.name));
    EXPECT_EQ(members,
              (std::vector<std::string>{"int lip", "int height", "char* noise", "vec3_t skyaxis"}));
    std::vector<std::string> variables;
    for (const Declaration& variable : facts.variables)
        variables.push_back(std::string(variable.type) + " " + std::string(variable.name));
    EXPECT_EQ(variables, (std::vector<std::string>{"spawn_temp_t st", "level_locals_t level"}));
}

// An enumerator without a value is one more than its predecessor, so D = -2 makes E -1. HIDDEN
// lies in an #if 0 branch and must not be counted, or SECOND would become 3. After X = 1 << 2 the
// count is unknown and Y is dropped too, until Z = 7 starts it again and W is 8. U = 010, which is
// octal in C, is left out and not reported as 10.
TEST(CodeReader, ReadsTheEnumeratorsAsConstants) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"typedef enum { A, B = 4, C, D = -2, E } letters_t;",
         {"A 0", "B 4", "C 5", "D -2", "E -1"}},
        {"enum class armor_t : int32_t { none, screen = 0x10, shield };",
         {"none 0", "screen 16", "shield 17"}},
        {"enum { FIRST = 1,\n#if 0\n HIDDEN,\n#endif\n SECOND };", {"FIRST 1", "SECOND 2"}},
        // Without a plain number, neither it nor the ones counted from it.
        {"enum { X = 1 << 2, Y, Z = 7, W, V = OTHER, U = 010 };", {"Z 7", "W 8"}},
        {"enum { A = sizeof(int), B = 3 };", {"B 3"}},
        {"struct s { int a, b; };", {}},
    };
    for (const auto& [code, expected] : cases) {
        TextStore store;
        std::vector<std::string> constants;
        // The loop binds to a data member of the returned temporary, which keeps the whole
        // CodeFacts alive until the loop ends. An accessor returning a reference would not do that
        // before C++23.
        for (const Constant& constant : factsOf(code, false, store).constants) {
            EXPECT_TRUE(constant.enumerator);
            constants.push_back(std::string(constant.name) + " " +
                                std::string(constant.value.text));
        }
        EXPECT_EQ(constants, expected) << code;
    }
}

// A leading dot declares entity fields, and one type can cover several names, as in speed and
// wait. The function field `think` gets the type "function". DOOR_START_OPEN is a constant even
// without const. The builtin setmodel = #3 yields neither a constant nor a function.
TEST(CodeReader, ReadsTheFieldsAndConstantsOfQuakeC) {
    TextStore store;
    const CodeFacts facts = factsOf(R"(
.float speed, wait;
.string noise;
.void() think;
.entity enemy;
float DOOR_START_OPEN = 1;
const float LOW = -2;
string SILENCE = "misc/null.wav";
void(entity e, string m) setmodel = #3;
)",
                                    true, store);
    std::vector<std::string> fields;
    for (const Declaration& field : facts.entityFields)
        fields.push_back(std::string(field.type) + " " + std::string(field.name));
    EXPECT_EQ(fields, (std::vector<std::string>{"float speed", "float wait", "string noise",
                                                "function think", "entity enemy"}));
    // Unlike the constants of a #define, these are compared directly by their stored text: the
    // quotes of the string are already gone.
    std::vector<std::string> constants;
    for (const Constant& constant : facts.constants)
        constants.push_back(std::string(constant.name) + " " + std::string(constant.value.text));
    EXPECT_EQ(constants,
              (std::vector<std::string>{"DOOR_START_OPEN 1", "LOW -2", "SILENCE misc/null.wav"}));
    EXPECT_TRUE(facts.functions.empty());
}

// `code` must hold exactly one function definition, in the language that `quakeC` selects.
struct FunctionCase {
    const char* code;
    bool quakeC;
    const char* name;
    std::vector<std::string> parameters;  // "type name"
};

// Covers the forms a definition can take. In C++ the class before "::" is dropped from the name,
// (void) means no parameters, and a default argument, a trailing const or a trailing return type
// does not get in the way. In QuakeC the parameters may follow the type or the name, a frame list
// in brackets may precede the body, and the "=" before the body may be absent. Parameter types
// lose const and the star.
TEST(CodeReader, FindsFunctionsInEachForm) {
    const FunctionCase cases[] = {
        {"void SP_func_door (gentity_t *ent) { }", false, "SP_func_door", {"gentity_t ent"}},
        {"static void door_use(edict_t *self, edict_t *other) {}",
         false,
         "door_use",
         {"edict_t self", "edict_t other"}},
        {"qboolean G_Spawn(const char *key, int n = 2) {}",
         false,
         "G_Spawn",
         {"char key", "int n"}},
        {"void CDoor::Spawn(void) const {}", false, "Spawn", {}},
        {"auto SP_misc(edict_t *ent) -> void {}", false, "SP_misc", {"edict_t ent"}},
        {"void() func_door = { };", true, "func_door", {}},
        {"void(entity e, float f) hurt = { };", true, "hurt", {"entity e", "float f"}},
        {"void() army_stand1 = [$stand1, army_stand2] { };", true, "army_stand1", {}},
        {"void func_lamp() = { };", true, "func_lamp", {}},
        {"void func_bell() { }", true, "func_bell", {}},
    };
    for (const FunctionCase& row : cases) {
        TextStore store;
        const CodeFacts facts = factsOf(row.code, row.quakeC, store);
        // The next line reads functions[0], so a wrong count has to end the test here.
        ASSERT_EQ(facts.functions.size(), 1u) << row.code;
        const FunctionFacts& function = facts.functions[0];
        EXPECT_EQ(function.name, row.name) << row.code;
        // The body's place in the text runs from its '{' to its '}'.
        const std::string_view code(row.code);
        // Checked before substr, which would silently shorten a size that runs past the end and
        // hide a wrong offset.
        ASSERT_LE(function.bodyStart + function.bodySize, code.size()) << row.code;
        const std::string_view body = code.substr(function.bodyStart, function.bodySize);
        EXPECT_TRUE(body.size() >= 2 && body.front() == '{' && body.back() == '}') << row.code;
        std::vector<std::string> parameters;
        for (const Parameter& parameter : facts.parametersOf(function))
            parameters.push_back(std::string(parameter.type) + " " + std::string(parameter.name));
        EXPECT_EQ(parameters, row.parameters) << row.code;
    }
}

// Each row resembles a definition in one respect but has no function body: prototypes end in ";",
// the builtin has a number in place of its body, the table's braces are an initializer, and f(2)
// is a call.
TEST(CodeReader, PassesOverWhatDefinesNoFunction) {
    const std::pair<const char*, bool> cases[] = {
        {"void SP_func_door(gentity_t *ent);", false},
        {"void() func_door;", true},
        {"void(entity e, string m) setmodel = #3;", true},
        {"spawn_t spawns[] = { {\"a\", b} };", false},
        {"int x = f(2);", false},
    };
    for (const auto& [code, quakeC] : cases) {
        TextStore store;
        EXPECT_TRUE(factsOf(code, quakeC, store).functions.empty()) << code;
    }
}

// Pins down both the order and the kind of events. What a call reads comes before the call itself,
// so "read p0 model" precedes trap_SetBrushModel. The target of VectorCopy is a write, not a read.
// Multiplying and ++ give an update, while |= gives a write. The local `lip` causes no event of
// its own.
TEST(CodeReader, ReadsWhatAFunctionDoesInTheOrderOfItsCode) {
    // The 400 appears on the read, not on the write, because it is the default that applies when
    // speed is unset. Passing &ent->damage to G_SpawnInt adds no write; the key event stands
    // alone.
    EXPECT_EQ(
        eventsOfCode(R"(
void SP_func_door(gentity_t *ent) {
    float lip;
    if (!ent->speed)
        ent->speed = 400;
    ent->wait *= 1000;
    ent->flags |= FL_TEAMSLAVE;
    ent->count++;
    G_SpawnFloat("lip", "8", &lip);
    G_SpawnInt("dmg", "2", &ent->damage);
    trap_SetBrushModel(ent, ent->model);
    VectorCopy(ent->s.origin, ent->pos1);
    if (st.height)
        gi.dprintf("%s\n", level.mapname);
    InitMover(ent, 3);
}
)"),
        (std::vector<std::string>{
            "read p0 speed = 400", "write p0 speed", "update p0 wait", "write p0 flags",
            "update p0 count", "key lip float = 8", "key dmg integer = 2", "read p0 model",
            "call trap_SetBrushModel(p0, p0.model)", "read p0 s.origin", "write p0 pos1",
            "call VectorCopy(p0.s.origin, p0.pos1)", "read v:st height", "read v:level mapname",
            "call .dprintf(-, v:level.mapname)", "call InitMover(p0, -)"}));
}

// A default in the call is reported only when the result is not tested by an if. "delay" and
// "loop" therefore lose their "0" and "100", while "light", whose result is merely assigned, keeps
// 100. A boolean default is turned into a number, so "qtrue" becomes 1.
TEST(CodeReader, ReadsEachFormOfReadingAKeyByName) {
    // Without a literal, non-empty key there is no event, which drops the G_SpawnInt with a
    // variable key, CG_SpawnColor and the G_SpawnString with "". was_key_specified reveals no
    // type, hence the "?"; negated and followed by an assignment, it yields the default 64. The
    // entity argument of EntityValue is itself a field read and comes before its key.
    EXPECT_EQ(eventsOfCode(R"(
void SP_target(gentity_t *ent) {
    G_SpawnString("noise", "NOSOUND", &s);
    if (G_SpawnString("model2", "", &s)) { }
    if (!G_SpawnFloat("delay", "0", &ent->wait)) { }
    if ((ent->spawnflags & 32) && G_SpawnString("loop", "100", &loop)) { }
    lightSet = G_SpawnFloat("light", "100", &light) || other;
    G_SpawnBoolean("locked", "qtrue", &locked);
    G_SpawnVector("color", "1 1 1", color);
    G_SpawnInt(key, "3", &n);
    CG_SpawnColor("1 1 1", color);
    G_SpawnString("", "none", &s);
    if (st.was_key_specified("lip")) { }
    if (!st.was_key_specified("height"))
        st.height = 64;
    s = gi.EntityValue(ent->def, "flicker");
}
)"),
              (std::vector<std::string>{
                  "key noise string = NOSOUND", "key model2 string", "key delay float",
                  "read p0 spawnflags", "key loop string", "key light float = 100",
                  "key locked boolean = 1", "key color string = 1 1 1", "key lip ?",
                  "key height ? = 64", "write v:st height", "read p0 def", "key flicker string"}));
}

// A default needs a test that holds for an unset field, followed by an assignment to the same
// field. Comparing with 0 on either side, <= 0, < 1, NULL and "!" all qualify, but "> 0" does not,
// so health = 100 is a plain write. The assignment may follow other statements in the block, as
// the message one does after dprintf.
TEST(CodeReader, TakesTheDefaultsThatCodeGivesUnsetFields) {
    // The assigned value must be a constant. FRAMETIME stays a name, (qtrue) becomes 1, 2.5f loses
    // its suffix, and accel = ent->speed gives no default. A chain of assignments is followed to
    // its end, so style gets 3 through two other targets. The extra parentheses in !(ent->delay)
    // prevent a match, and that field reports no default.
    EXPECT_EQ(eventsOfCode(R"(
void SP_func_plat(edict_t *ent) {
    if (ent->wait == 0) ent->wait = -1;
    if (ent->count <= 0) { ent->count = 0x10; }
    if (ent->dmg < 1) ent->dmg = 2.5f;
    if (0 == ent->sounds) ent->sounds = FRAMETIME;
    if (!ent->message) { gi.dprintf("none\n"); ent->message = "hello"; }
    if (ent->target == NULL) ent->target = "t1";
    if (!ent->accel) ent->accel = ent->speed;
    if (ent->health > 0) ent->health = 100;
    if (!(ent->delay)) ent->delay = 1;
    if (!ent->team) ent->team = (qtrue);
    if (!ent->volume) ent->volume = ent->s.loop_volume = 1.0;
    if (!ent->style) ent->style = style = other->style = 3;
}
)"),
              (std::vector<std::string>{"read p0 wait = -1",
                                        "write p0 wait",
                                        "read p0 count = 16",
                                        "write p0 count",
                                        "read p0 dmg = 2.5",
                                        "write p0 dmg",
                                        "read p0 sounds = @FRAMETIME",
                                        "write p0 sounds",
                                        "read p0 message = hello",
                                        "call .dprintf(-)",
                                        "write p0 message",
                                        "read p0 target = t1",
                                        "write p0 target",
                                        "read p0 accel",
                                        "write p0 accel",
                                        "read p0 speed",
                                        "read p0 health",
                                        "write p0 health",
                                        "read p0 delay",
                                        "write p0 delay",
                                        "read p0 team = 1",
                                        "write p0 team",
                                        "read p0 volume = 1.0",
                                        "write p0 volume",
                                        "write p0 s.loop_volume",
                                        "read p0 style = 3",
                                        "write p0 style"}));
}

// Here `self` takes the place of a parameter, and fields of `other` give no events. Comparing with
// "" or with '0 0 0' is a test for an unset field, just like "!", and the defaults come without
// their quotes.
TEST(CodeReader, ReadsTheFieldsOfSelfInQuakeC) {
    // Events follow the order of the text, so for flags the write on the left of the "=" is listed
    // before the read on its right. From self.enemy.health only the read of enemy is reported,
    // since health belongs to another entity.
    EXPECT_EQ(eventsOfCode(R"(
void() func_door = {
    if (!self.speed) self.speed = 100;
    if (self.noise == "") self.noise = "doors/creak.wav";
    if (!self.movedir) self.movedir = '0 0 1';
    if (self.proj_ofs == '0 0 0') self.proj_ofs = '0 0 24';
    self.flags = self.flags | FL_ITEM;
    setmodel (self, self.model);
    if (self.enemy.health) other.cnt = 1;
    SetMovedir ();
};
)",
                           true),
              (std::vector<std::string>{
                  "read self speed = 100", "write self speed", "read self noise = doors/creak.wav",
                  "write self noise", "read self movedir = 0 0 1", "write self movedir",
                  "read self proj_ofs = 0 0 24", "write self proj_ofs", "write self flags",
                  "read self flags", "read self model", "call setmodel(self, self.model)",
                  "read self enemy", "call SetMovedir()"}));
}

}  // namespace
}  // namespace quarlin
