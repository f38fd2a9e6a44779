/*
 * Tests the scanner's file-name filter, directory listing, guarded opening and path joining
 * against real files on disk. Tests that touch the disk build a tree in their own temporary
 * directory, call the scanner on it and compare exact results. Listed names are relative to the
 * scanned root, while errors carry the full path of the directory that failed. The directory
 * object's destructor cleans up, also when a test skips or returns early.
 */
#include "scan/source_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quarlin {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// A fresh directory, removed with everything in it at the end of its scope.
class TreeDirectory {
public:
    TreeDirectory() {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string,
        // which afterwards holds the real path.
        std::string pattern = (fs::temp_directory_path() / "quarlin-tree-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TreeDirectory() {
        std::error_code error;
        // A directory with mode 0 cannot be listed, so its permissions must come back before
        // remove_all. Trees without "locked" merely set the error code, and these overloads keep
        // file system errors from throwing out of the destructor.
        fs::permissions(path_ / "locked", fs::perms::owner_all, error);
        fs::remove_all(path_, error);
    }
    TreeDirectory(const TreeDirectory&) = delete;
    TreeDirectory& operator=(const TreeDirectory&) = delete;

    std::string path() const { return path_.string(); }

    /// Creates the file `name`, and the directories it is in.
    void addFile(const std::string& name) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name) << "/*QUAKED a (1 0 0) ?\n*/\n";
    }
    void addDirectory(const std::string& name) const { fs::create_directories(path_ / name); }
    // The target is stored as given and resolved from the link's own directory: "." at "sub/loop"
    // means "sub" itself.
    void addLink(const std::string& target, const std::string& name) const {
        fs::create_symlink(target, path_ / name);
    }

private:
    fs::path path_;
};

TEST(IsSourceFileName, KnowsTheExtensionsInAnyCase) {
    for (const char* name :
         {"a.c", "a.cc", "a.cpp", "a.cxx", "a.h", "a.hh", "a.hpp", "a.qc", "a.qh", "a.hc", "a.def",
          "A.C", "g_main.Cpp", "MONSTERS.QC", "x.y.Def", ".c"})
        EXPECT_TRUE(isSourceFileName(name)) << name;
    for (const char* name : {"a", "a.txt", "a.c~", "a.c.orig", "a.cs", "a.ent", "a.fgd", "c", "a.",
                             "a.hcc", "Makefile"})
        EXPECT_FALSE(isSourceFileName(name)) << name;
}

TEST(ListSourceFiles, GivesTheSourceFilesAtAnyDepthInByteOrder) {
    TreeDirectory tree;
    // Byte order shows in "a.c", "a/b.c", "a0.c", since '.' is 0x2E, '/' 0x2F and '0' 0x30.
    // "dir.c" is a directory with a source-like name, and ".x.c" is listed although files under
    // ".git" and ".hidden" are not.
    for (const char* name : {"b.c", "a.c", "A.c", "a0.c", "a/b.c", "a/z/deep.qc", "sub/x.h",
                             "sub/readme.txt", "Makefile", "x.CPP", "w.def", ".x.c",
                             "dir.c/inner.c", "sub/.git/hidden.c", ".hidden/hidden.c"})
        tree.addFile(name);
    tree.addDirectory("empty");
    EXPECT_EQ(listSourceFiles(tree.path()),
              (Names{".x.c", "A.c", "a.c", "a/b.c", "a/z/deep.qc", "a0.c", "b.c", "dir.c/inner.c",
                     "sub/x.h", "w.def", "x.CPP"}));
}

TEST(ListSourceFiles, FollowsLinksToFilesButNotToDirectories) {
    TreeDirectory tree;
    tree.addFile("sub/a.c");
    // Following this link would never end: sub/loop/loop and so on all lead back to "sub".
    tree.addLink(".", "sub/loop");
    tree.addLink("sub", "linked");
    tree.addLink("sub/a.c", "link.c");
    tree.addLink("nowhere.c", "dangling.c");
    tree.addLink("sub", "directory.c");
    EXPECT_EQ(listSourceFiles(tree.path()), (Names{"link.c", "sub/a.c"}));
}

TEST(ListSourceFiles, ReportsTheDirectoryThatCannotBeRead) {
    TreeDirectory tree;
    try {
        listSourceFiles(tree.path() + "/missing");
        ADD_FAILURE() << "no error";
    } catch (const SourceTreeError& error) {
        EXPECT_EQ(error.directory(), tree.path() + "/missing");
        EXPECT_STREQ(error.what(), "No such file or directory");
    }
    tree.addFile("locked/a.c");
    chmod((tree.path() + "/locked").c_str(), 0);
    // Root can read the directory despite mode 0, so the expected error would not occur.
    if (access((tree.path() + "/locked").c_str(), R_OK) == 0)
        GTEST_SKIP() << "permission bits do not stop this user (root) from reading";
    try {
        // The trailing slash checks that the reported path has no doubled separator before
        // "locked".
        listSourceFiles(tree.path() + "/");
        ADD_FAILURE() << "no error";
    } catch (const SourceTreeError& error) {
        EXPECT_EQ(error.directory(), tree.path() + "/locked");
        EXPECT_STREQ(error.what(), "Permission denied");
    }
}

// A listed file may have been replaced by something else before it is
// opened: a named pipe, whose opening would wait for a writer for ever, or a
// directory, is not read but told apart from a file that cannot be opened.
TEST(OpenListedFile, ReadsOnlyRegularFilesAndNeverWaits) {
    TreeDirectory tree;
    tree.addFile("a.c");
    tree.addDirectory("dir.c");
    ASSERT_EQ(mkfifo((tree.path() + "/pipe.c").c_str(), 0644), 0);
    struct Case {
        const char* name;
        bool opened;
        bool notRegular;
    };
    const Case cases[] = {
        {"a.c", true, false},
        {"pipe.c", false, true},
        {"dir.c", false, true},
        {"missing.c", false, false},
    };
    for (const Case& c : cases) {
        // Starts true so that the cases expecting false prove the call clears it.
        bool notRegular = true;
        errno = 0;
        std::FILE* file = openListedFile(tree.path() + "/" + c.name, notRegular);
        EXPECT_EQ(file != nullptr, c.opened) << c.name;
        EXPECT_EQ(notRegular, c.notRegular) << c.name;
        if (file != nullptr) {
            // Seven bytes are read into eight zeroed ones, which leaves a terminator for the
            // string comparison.
            char text[8] = {};
            EXPECT_EQ(std::fread(text, 1, 7, file), 7u);
            EXPECT_STREQ(text, "/*QUAKE");
            std::fclose(file);
        } else if (!c.notRegular) {
            EXPECT_EQ(errno, ENOENT) << c.name;
        }
    }
}

TEST(JoinPath, AddsASeparatorOnlyWhereNoneIs) {
    EXPECT_EQ(joinPath("src", "a/b.c"), "src/a/b.c");
    EXPECT_EQ(joinPath("src/", "a.c"), "src/a.c");
    EXPECT_EQ(joinPath(".", "a.c"), "./a.c");
    EXPECT_EQ(joinPath("/", "a.c"), "/a.c");
}

}  // namespace
}  // namespace quarlin
