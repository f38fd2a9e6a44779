/*
 * Feeds small game sources, held in raw strings, to a SpawnCode and checks which keys it finds for
 * an entity class, with their types, defaults, functions and files. Files are added first, index
 * runs once over them, and queries come after that; Tree bundles the first two steps in its
 * constructor. The keys are then rendered as lines of text and compared as a list, so their order
 * counts as well. Tests that need a reader, which supplies a file's text a second time, build
 * their SpawnCode themselves.
 */
#include "code/spawn_code.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quarlin {
namespace {

// The files of a tree: path and code.
using SourceFiles = std::vector<std::pair<std::string, std::string>>;

// Keeps the set of documented names beside the index, because undocumentedClasses takes the same
// set again after index has had it.
struct Tree {
    Tree(const SourceFiles& files, const std::unordered_set<std::string>& documentedNames)
        : documented(documentedNames) {
        // The whole tree is added before the one call of index, so a spawn table may stand in an
        // earlier file than the functions it names.
        for (const auto& [path, text] : files) code.addFile(path, text);
        code.index(documented);
    }

    // Each key as "key type = default (function in file)".
    std::vector<std::string> keysOf(const std::string& className, const std::string& commentFile,
                                    const std::vector<std::string>& documentedKeys = {},
                                    bool solid = false) {
        // `documentedKeys` decides between two keys that fill one field, and `solid` drops the key
        // `model`; the defaults leave both out of play.
        return keyLines(code.codeOf(className, commentFile, documentedKeys, solid));
    }

    // Static, so that tests without a Tree, and the results of undocumentedClasses, can be printed
    // too. It keeps the order of the keys. An empty default is printed without the equals sign, so
    // a key with no default and one whose default is empty text look the same here.
    static std::vector<std::string> keyLines(const ClassCode& classCode) {
        std::vector<std::string> lines;
        for (const CodeKey& key : classCode.keys)
            lines.push_back(key.key + " " + key.type +
                            (key.defaultValue.empty() ? "" : " = " + key.defaultValue) + " (" +
                            key.function + " in " + key.file + ")");
        return lines;
    }

    std::unordered_set<std::string> documented;
    SpawnCode code;
};

// The third column decides the type reported: F_FLOAT gives float, F_INT integer and F_LSTRING
// string. `health` and `interest` fill the same field, while `dmg` and `fov` fill fields of other
// names (`damage` and `random`), which lets the tests tell a key from the field behind it.
const char* const fieldTable = R"(
#define FOFS(x) (size_t)&(((gentity_t *)0)->x)
field_t fields[] = {
    {"classname", FOFS(classname), F_LSTRING},
    {"origin", FOFS(s.origin), F_VECTOR},
    {"model", FOFS(model), F_LSTRING},
    {"targetname", FOFS(targetname), F_LSTRING},
    {"speed", FOFS(speed), F_FLOAT},
    {"wait", FOFS(wait), F_FLOAT},
    {"count", FOFS(count), F_INT},
    {"health", FOFS(health), F_INT},
    {"interest", FOFS(health), F_INT},
    {"dmg", FOFS(damage), F_INT},
    {"fov", FOFS(random), F_FLOAT},
    {"mins", FOFS(mins), F_VECTOR},
    {"enemy", FOFS(enemy), F_ENTITY},
};
spawn_t spawns[] = {
    {"func_door", SP_func_door},
    {"target_interest", SP_target_interest},
    {"misc_camera", SP_misc_camera},
};
)";

// InitMover is one call below the spawn function and gives keys; LinkMover is two calls below, so
// neither `deep` nor `count` may appear. The entity is followed through the argument, not its
// name: `ent` in the caller is `mover` in InitMover. G_SetMovedir receives two vectors instead of
// the entity and adds nothing.
TEST(SpawnCode, FollowsCallsOneLevelDownWhereverTheEntityGoes) {
    Tree tree({{"g_spawn.c", fieldTable}, {"g_mover.c", R"(
void SP_func_door(gentity_t *ent) {
    if (!ent->speed)
        ent->speed = 400;
    G_SpawnFloat("lip", "8", &lip);
    InitMover(ent);
    G_SetMovedir(ent->s.angles, ent->movedir);
}
void InitMover(gentity_t *mover) {
    if (mover->wait < 1)
        mover->wait = 2;
    G_SpawnString("noise", "", &sound);
    LinkMover(mover);
}
void G_SetMovedir(vec3_t angles, vec3_t movedir) {
    if (angles[1] == -1) movedir[2] = 1;
}
void LinkMover(gentity_t *ent) {
    G_SpawnFloat("deep", "1", &deep);
    if (ent->count) ent->count = 1;
}
)"}},
              {"func_door"});
    // A default comes from an assignment guarded by a test of the same field: `!ent->speed` gives
    // 400 and `mover->wait < 1` gives 2. The default of `noise` is empty text, hence no equals
    // sign.
    EXPECT_EQ(tree.keysOf("func_door", "g_mover.c", {}, true),
              (std::vector<std::string>{"speed float = 400 (SP_func_door in g_mover.c)",
                                        "lip float = 8 (SP_func_door in g_mover.c)",
                                        "wait float = 2 (InitMover in g_mover.c)",
                                        "noise string (InitMover in g_mover.c)"}));
}

// The two tests of readers share this text; `speed` and `lip` are the keys it yields when its body
// can be read.
const char* const moverCode = R"(
void SP_func_door(gentity_t *ent) {
    if (!ent->speed)
        ent->speed = 400;
    G_SpawnFloat("lip", "8", &lip);
}
)";

// The counts cover index and both queries together. The class of g_misc.c is neither documented
// nor asked for, so its reader must stay unused.
TEST(SpawnCode, ReadsAFileAgainOnlyWhenItsBodiesAreNeeded) {
    // The counters and `other` are captured by reference in the readers, so they are declared
    // before `code` and outlive it.
    int moverReads = 0;
    int otherReads = 0;
    const std::string other = "void SP_misc_camera(gentity_t *ent) { ent->health = 1; }";
    SpawnCode code;
    // This reader keeps no count: how often the file with the tables is read again is left open.
    code.addFile("g_spawn.c", fieldTable, [](std::string& text) {
        text = fieldTable;
        return true;
    });
    code.addFile("g_mover.c", moverCode, [&](std::string& text) {
        ++moverReads;
        text = moverCode;
        return true;
    });
    code.addFile("g_misc.c", other, [&](std::string& text) {
        ++otherReads;
        text = other;
        return true;
    });
    code.index({"func_door"});
    const std::vector<std::string> expected{"speed float = 400 (SP_func_door in g_mover.c)",
                                            "lip float = 8 (SP_func_door in g_mover.c)"};
    EXPECT_EQ(Tree::keyLines(code.codeOf("func_door", "g_mover.c", {}, true)), expected);
    EXPECT_EQ(Tree::keyLines(code.codeOf("func_door", "g_mover.c", {}, true)), expected);
    // One read has to serve both queries; if nothing were kept from the first, this would be 2.
    EXPECT_EQ(moverReads, 1);
    EXPECT_EQ(otherReads, 0);
}

// A second read can fail in two ways: the reader returns false, or it returns true with a text
// that differs from the indexed one. The changed text has an empty body, so `speed` or `lip` in
// the result could come only from the text seen first.
TEST(SpawnCode, TakesNoKeysFromTheBodiesOfAFileThatCannotBeReadAgain) {
    const std::vector<SpawnCode::TextReader> readers{
        [](std::string&) { return false; },
        [](std::string& text) {
            text = "void SP_func_door(gentity_t *ent) {}";  // changed since it was read
            return true;
        },
    };
    // A new SpawnCode for each reader keeps anything remembered from the first case out of the
    // second.
    for (const SpawnCode::TextReader& reader : readers) {
        SpawnCode code;
        code.addFile("g_spawn.c", fieldTable);
        code.addFile("g_mover.c", moverCode, reader);
        code.index({"func_door"});
        const ClassCode classCode = code.codeOf("func_door", "g_mover.c", {}, true);
        // The function is still named although its body is unusable, which sets this case apart
        // from a class without any code, whose function is empty.
        EXPECT_EQ(classCode.function, "SP_func_door");
        EXPECT_TRUE(classCode.keys.empty());
    }
}

// `count` is set to 3 before it is tested, so it is no key, and `health` is only written.
// G_SpawnInt already gives `dmg`, and the later test of its field `damage` does not list it twice.
// `*=` uses the old value, so `wait` stays a key and still gets its default of 3. The first test
// of `speed` makes it a key, but that branch only prints; after the assignment of 10, the guarded
// 20 is no default.
TEST(SpawnCode, LeavesOutWhatTheCodeSetsBeforeItReadsIt) {
    Tree tree({{"g_spawn.c", fieldTable}, {"g_mover.c", R"(
void SP_func_door(gentity_t *ent) {
    ent->count = 3;
    if (ent->count > 1)
        ent->health = ent->count;
    G_SpawnInt("dmg", "2", &ent->damage);
    if (ent->damage > 5)
        ent->wait *= 2;
    if (!ent->wait)
        ent->wait = 3;
    if (!ent->speed)
        gi.dprintf("no speed\n");
    ent->speed = 10;
    if (!ent->speed)
        ent->speed = 20;
}
)"}},
              {"func_door"});
    EXPECT_EQ(tree.keysOf("func_door", "g_mover.c", {}, true),
              (std::vector<std::string>{"dmg integer = 2 (SP_func_door in g_mover.c)",
                                        "wait float = 3 (SP_func_door in g_mover.c)",
                                        "speed float (SP_func_door in g_mover.c)"}));
}

// The first tree must give nothing: `targetname`, `classname`, `origin`, `mins` and `enemy` are
// keys that entities share or fields of the engine, `count` is only written, and `model` goes to
// trap_SetBrushModel.
TEST(SpawnCode, LeavesOutTheKeysEveryEntityHasAndTheFieldsOfTheEngine) {
    Tree tree({{"g_spawn.c", fieldTable}, {"g_misc.c", R"(
void SP_misc_camera(gentity_t *ent) {
    if (ent->targetname && ent->s.origin[2] > 0)
        ent->model = ent->classname;
    VectorCopy(ent->mins, ent->s.origin);
    if (ent->enemy) ent->count = 1;
    trap_SetBrushModel(ent, ent->model);
}
)"}},
              {"misc_camera"});
    // `solid` is left false here, so the missing `model` follows from the code and not from the
    // flag.
    EXPECT_EQ(tree.keysOf("misc_camera", "g_misc.c"), (std::vector<std::string>{}));
    Tree point({{"g_spawn.c", fieldTable}, {"g_misc.c", R"(
void SP_misc_camera(gentity_t *ent) {
    if (ent->model) G_ModelIndex(ent->model);
}
)"}},
               {"misc_camera"});
    // This code looks the model up by G_ModelIndex, as for a point entity, so a map may name one
    // and the key is kept.
    EXPECT_EQ(point.keysOf("misc_camera", "g_misc.c"),
              (std::vector<std::string>{"model string (SP_misc_camera in g_misc.c)"}));
    // The same code asked about as a solid class loses the key: the model of a brush entity is its
    // own brushes, not a file named in the map.
    EXPECT_EQ(point.keysOf("misc_camera", "g_misc.c", {}, true), (std::vector<std::string>{}));
}

// With nothing documented, the field `health` is reported under `health`, the earlier row and the
// one named like the field. A documented `Interest` makes the other row win, matched without
// regard to case and spelled as in the table. The assignments run when the field is already set,
// so 1 and 90 are no defaults.
TEST(SpawnCode, TakesTheDocumentedKeyOfTwoThatSetOneField) {
    Tree tree({{"g_spawn.c", fieldTable}, {"g_target.c", R"(
void SP_target_interest(gentity_t *self) {
    if (self->health) self->health = 1;
    if (self->random) self->random = 90;
}
)"}},
              {"target_interest"});
    EXPECT_EQ(tree.keysOf("target_interest", "g_target.c"),
              (std::vector<std::string>{"health integer (SP_target_interest in g_target.c)",
                                        "fov float (SP_target_interest in g_target.c)"}));
    EXPECT_EQ(tree.keysOf("target_interest", "g_target.c", {"Interest"}),
              (std::vector<std::string>{"interest integer (SP_target_interest in g_target.c)",
                                        "fov float (SP_target_interest in g_target.c)"}));
}

// STOFS ties `lip` to spawn_temp_t, and the extern declaration ties that type to `spawnTemp`, so
// `spawnTemp.lip` is a read of the key. `st` is not declared in this tree, so `st.noise` gives
// nothing. Neither do `level.changemap`, a field of the level, and `velocity`, which is listed in
// `scriptfields` alone.
TEST(SpawnCode, ReadsTheSpawnTemporariesThroughTheirVariable) {
    Tree tree({{"g_local.h", R"(
#define FOFS(x) (int)&(((edict_t *)0)->x)
#define STOFS(x) (int)&(((spawn_temp_t *)0)->x)
#define LLOFS(x) (int)&(((level_locals_t *)0)->x)
extern spawn_temp_t spawnTemp;
extern level_locals_t level;
)"},
               {"g_save.c", R"(
field_t fields[] = {
    {"classname", FOFS(classname), F_LSTRING},
    {"lip", STOFS(lip), F_INT, FFL_SPAWNTEMP},
    {"noise", STOFS(noise), F_LSTRING, FFL_SPAWNTEMP},
};
field_t levelfields[] = {
    {"changemap", LLOFS(changemap), F_LSTRING},
};
field_t scriptfields[] = {
    {"velocity", FOFS(velocity), F_VECTOR},
};
)"},
               {"g_spawn.c", "spawn_t spawns[] = { {\"func_plat\", SP_func_plat} };"},
               {"g_func.c", R"(
void SP_func_plat(edict_t *ent) {
    if (!spawnTemp.lip)
        spawnTemp.lip = 8;
    if (level.changemap || st.noise)
        ent->velocity[2] = 10;
    if (ent->velocity[0]) ent->count = 1;
}
)"}},
              {"func_plat"});
    EXPECT_EQ(tree.keysOf("func_plat", "g_func.c", {}, true),
              (std::vector<std::string>{"lip integer = 8 (SP_func_plat in g_func.c)"}));
}

// Goes through the ways from a class name to its function: a row of a spawn table, an item list,
// the prefix SP_ and, in QuakeC, a function named like the class. Two games in one tree both
// define func_door and must be kept apart.
TEST(SpawnCode, FindsTheSpawnFunctionOfEachClass) {
    Tree tree({{"bg_misc.c", R"(
gitem_t bg_itemlist[] = {
    { NULL },
    { "item_cell", "sound/cell.wav" },
    { "item_rocket", "sound/rocket.wav" },
};
)"},
               {"game/g_items.c", R"(
void Drop_Item(gentity_t *ent, gitem_t *item) { G_SpawnFloat("droptime", "30", &t); }
void G_SpawnItem(gentity_t *ent, gitem_t *item) { G_SpawnFloat("random", "0", &r); }
)"},
               {"game/g_spawn.c", R"(
spawn_t spawns[] = { {"func_door", SP_func_door} };
void SP_func_door(gentity_t *ent) { G_SpawnFloat("lip", "8", &lip); }
void SP_worldspawn(void) { G_SpawnString("music", "", &s); }
)"},
               {"mod/g_spawn.c", R"(
spawn_t spawns[] = { {"func_door", SP_func_door} };
void SP_func_door(gentity_t *ent) { G_SpawnFloat("lip", "16", &lip); }
)"},
               {"quakec/doors.qc", "void() func_gate = { if (!self.wait) self.wait = 3; };"},
               {"quakec/defs.qc", ".float wait;"}},
              {"item_cell", "func_door", "worldspawn", "func_gate"});
    // An entry of the item list leads to G_SpawnItem. Drop_Item takes an item as well, but its
    // `droptime` must not turn up.
    EXPECT_EQ(tree.keysOf("item_cell", "bg_misc.c"),
              (std::vector<std::string>{"random float = 0 (G_SpawnItem in game/g_items.c)"}));
    // No file game/g_mover.c was added; the directory of the path is enough to choose between the
    // defaults 8 and 16.
    EXPECT_EQ(tree.keysOf("func_door", "game/g_mover.c"),
              (std::vector<std::string>{"lip float = 8 (SP_func_door in game/g_spawn.c)"}));
    EXPECT_EQ(tree.keysOf("func_door", "mod/g_mover.c"),
              (std::vector<std::string>{"lip float = 16 (SP_func_door in mod/g_spawn.c)"}));
    // No table has a row for worldspawn, so the function is found by its name, SP_ followed by the
    // class.
    EXPECT_EQ(tree.keysOf("worldspawn", "game/g_spawn.c"),
              (std::vector<std::string>{"music string (SP_worldspawn in game/g_spawn.c)"}));
    EXPECT_EQ(tree.keysOf("func_gate", "quakec/doors.qc"),
              (std::vector<std::string>{"wait float = 3 (func_gate in quakec/doors.qc)"}));
    // item_rocket was not among the names given to index, yet its function is found through the
    // item list. A class found nowhere gives an empty function name.
    EXPECT_EQ(tree.code.codeOf("item_rocket", "bg_misc.c", {}, false).function, "G_SpawnItem");
    EXPECT_EQ(tree.code.codeOf("misc_nothing", "bg_misc.c", {}, false).function, "");
}

// trigger_once has two rows but is reported once, and misc_unknown is left out because its
// function has no definition. The tables of cmd_t and tables_t do not count as spawn tables. A
// class is solid when the entity's own model is passed to gi.setmodel, here one call down for
// trigger_once; misc_lamp passes a fixed name, and misc_explobox sets the model itself first.
TEST(SpawnCode, WritesTheClassesOfSpawnTablesThatNoCommentDocuments) {
    Tree tree({{"g_spawn.c", R"(
spawn_t spawns[] = {
    {"func_door", SP_func_door},
    {"trigger_once", SP_trigger_once},
    {"misc_lamp", SP_misc_lamp},
    {"misc_explobox", SP_misc_explobox},
    {"trigger_once", SP_trigger_once},
    {"misc_unknown", SP_not_defined},
};
cmd_t commands[] = {
    {"give", Cmd_Give_f},
};
tables_t other[] = {
    {"misc_other", SP_misc_other},
};
void Cmd_Give_f(gentity_t *ent) {}
void SP_misc_other(gentity_t *ent) {}
void SP_func_door(gentity_t *ent) {}
void SP_trigger_once(edict_t *self) {
    InitTrigger(self);
}
void InitTrigger(edict_t *self) {
    gi.setmodel(self, self->model);
}
void SP_misc_lamp(edict_t *ent) {
    G_SpawnFloat("light", "300", &light);
    gi.setmodel(ent, "models/lamp.md2");
}
void SP_misc_explobox(edict_t *self) {
    self->model = "models/barrel.md2";
    gi.setmodel(self, self->model);
}
)"}},
              {"func_door"});
    std::vector<std::string> classes;
    for (const UndocumentedClass& found : tree.code.undocumentedClasses(tree.documented)) {
        classes.push_back(found.name + (found.code.setsBrushModel ? " solid" : "") + " (" +
                          found.code.function + " in " + found.code.file + ")");
        // The indent tells keys from classes in the flat list, so a key reported under the wrong
        // class breaks the comparison.
        for (const std::string& key : Tree::keyLines(found.code)) classes.push_back("  " + key);
    }
    EXPECT_EQ(classes,
              (std::vector<std::string>{"trigger_once solid (SP_trigger_once in g_spawn.c)",
                                        "misc_lamp (SP_misc_lamp in g_spawn.c)",
                                        "  light float = 300 (SP_misc_lamp in g_spawn.c)",
                                        "misc_explobox (SP_misc_explobox in g_spawn.c)"}));
}

// G_FreeEntity is one call down and receives the entity, so its read of `health` would normally
// count; the memset over the whole entity rules it out. The branch that returns early must not
// hide `roll` after it.
TEST(SpawnCode, DoesNotFollowTheFunctionThatWipesTheEntity) {
    Tree tree({{"g_spawn.c", fieldTable}, {"g_misc.c", R"(
void SP_misc_camera(gentity_t *ent) {
    if (g_gametype.integer == GT_SINGLE) {
        G_FreeEntity(ent);
        return;
    }
    G_SpawnFloat("roll", "0", &roll);
}
void G_FreeEntity(gentity_t *ed) {
    if (ed->health) G_Free(ed->health);
    memset(ed, 0, sizeof(*ed));
}
)"}},
              {"misc_camera"});
    EXPECT_EQ(tree.keysOf("misc_camera", "g_misc.c"),
              (std::vector<std::string>{"roll float = 0 (SP_misc_camera in g_misc.c)"}));
}

// Types come from the field declarations, and a component such as `mangle_y` stands for its
// vector, reported as a string. `mins`, the entity `enemy` and the function `think` give no key.
// DEFAULT_DMG is looked up in defs.qc and becomes 2. fire_start works on `self` without being
// passed it, but `noise` is assigned before that call and so is no key.
TEST(SpawnCode, ReadsTheDeclaredFieldsOfQuakeC) {
    Tree tree({{"defs.qc", R"(
.float speed, dmg;
.vector mangle, mins;
.string noise;
.entity enemy;
.void() think;
float DEFAULT_DMG = 2;
)"},
               {"misc.qc", R"(
void() misc_fireball = {
    if (!self.speed) self.speed = 1000;
    if (!self.dmg) self.dmg = DEFAULT_DMG;
    if (self.mangle_y || self.mins_x) self.noise = "fire.wav";
    if (self.enemy || self.think) self.cnt = 1;
    fire_start ();
};
void() fire_start = {
    if (self.noise != "") self.dmg = 1;
};
)"}},
              {"misc_fireball"});
    EXPECT_EQ(tree.keysOf("misc_fireball", "misc.qc"),
              (std::vector<std::string>{"speed float = 1000 (misc_fireball in misc.qc)",
                                        "dmg float = 2 (misc_fireball in misc.qc)",
                                        "mangle string (misc_fireball in misc.qc)"}));
}

// `self` is passed as `subject`, so reads of `subject` count for the class, whereas `other`
// receives `world` and `other.mass` does not. `owner` is an entity and `subject.mass` is only
// written, which leaves `health` and `scale`.
TEST(SpawnCode, FollowsTheEntityThatQuakeCPassesToAFunction) {
    Tree tree({{"defs.hc", ".float health, mass, scale;\n.entity owner;"}, {"objects.hc", R"(
void CreateEntityNew(entity subject, float id, entity other)
{
    if (!subject.health)
        subject.health = 10;
    if (subject.scale || other.mass || subject.owner)
        subject.mass = 5;
}

void obj_barrel()
{
    CreateEntityNew(self, 3, world);
}
)"}},
              {"obj_barrel"});
    EXPECT_EQ(tree.keysOf("obj_barrel", "objects.hc"),
              (std::vector<std::string>{"health float = 10 (CreateEntityNew in objects.hc)",
                                        "scale float (CreateEntityNew in objects.hc)"}));
}

// shard_metal is the third enumerator counted from 0, so it gives 2, and DEFAULT_WAIT is reached
// through the chained assignment. UNDEFINED has no definition in the tree, so `health` has no
// default. The table is called `propSpawns` here: its type spawn_t marks it, not its name.
TEST(SpawnCode, GivesTheValuesOfConstantsAsDefaults) {
    Tree tree({{"g_spawn.c", fieldTable},
               {"g_local.h", R"(
#define DEFAULT_WAIT 0.5
typedef enum { shard_glass = 0, shard_wood, shard_metal } shards_t;
enum { power_none, power_screen = 5 };
)"},
               {"g_props.c", R"(
spawn_t propSpawns[] = { {"props_shard", SP_props_shard} };
void SP_props_shard(gentity_t *ent) {
    if (!ent->count) ent->count = shard_metal;
    if (!ent->wait) ent->wait = ent->random = DEFAULT_WAIT;
    if (!st.was_key_specified("power")) ent->power = power_screen;
    if (!ent->health) ent->health = UNDEFINED;
}
)"}},
              {"props_shard"});
    // The number of an enumerator is no default of a key that the code
    // reads as text: its own function may translate that text.
    EXPECT_EQ(tree.keysOf("props_shard", "g_props.c"),
              (std::vector<std::string>{"count integer = 2 (SP_props_shard in g_props.c)",
                                        "wait float = 0.5 (SP_props_shard in g_props.c)",
                                        "power string (SP_props_shard in g_props.c)",
                                        "health integer (SP_props_shard in g_props.c)"}));
}

// FIELD_AUTO rows carry no type, so it is taken from the structs: int32_t gives integer, bool
// boolean and const char* string. FIELD_AUTO_NAMED reports the field `dmg` under its key `damage`.
// The pointer `enemy` gives no key, and `speed` is only written. A failed was_key_specified guards
// the default 8 just as `!st.lip` would.
TEST(SpawnCode, TypesTheKeysOfFieldsNamedAlikeByTheirDeclarations) {
    Tree tree({{"g_local.h", R"(
struct spawn_temp_t { int32_t lip; const char *noise; };
struct edict_t { const char *classname; bool silent; float speed; int32_t dmg; edict_t *enemy; };
extern spawn_temp_t st;
)"},
               {"g_spawn.cpp", R"(
static const spawn_field_t entity_fields[] = {
    FIELD_AUTO(classname),
    FIELD_AUTO(silent),
    FIELD_AUTO(speed),
    FIELD_AUTO_NAMED("damage", dmg),
    FIELD_AUTO(enemy),
};
static const temp_field_t temp_fields[] = {
    FIELD_AUTO(lip),
    FIELD_AUTO(noise),
};
static const spawn_t spawns[] = { { "func_door", SP_func_door } };
void SP_func_door(edict_t *ent) {
    if (!st.was_key_specified("lip"))
        st.lip = 8;
    if (ent->silent || ent->enemy || ent->dmg || st.noise)
        ent->speed = 100;
}
)"}},
              {"func_door"});
    EXPECT_EQ(tree.keysOf("func_door", "g_spawn.cpp", {}, true),
              (std::vector<std::string>{"lip integer = 8 (SP_func_door in g_spawn.cpp)",
                                        "silent boolean (SP_func_door in g_spawn.cpp)",
                                        "damage integer (SP_func_door in g_spawn.cpp)",
                                        "noise string (SP_func_door in g_spawn.cpp)"}));
}

}  // namespace
}  // namespace quarlin
