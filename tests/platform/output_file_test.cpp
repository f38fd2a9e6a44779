// OutputFile where no temporary file can be made beside the output: every
// temporary name that this process would try is taken already.
#include "platform/output_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace quarlin {
namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

class TakenTemporaryNames : public testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                              "/quarlin-output-file-XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        directory_ = pattern;
        for (int attempt = 0; attempt < 100; ++attempt)
            std::ofstream(directory_ + "/.out.fgd.tmp" + std::to_string(getpid()) + "-" +
                          std::to_string(attempt));
    }

    void TearDown() override {
        const std::string command = "rm -rf '" + directory_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::string output() const { return directory_ + "/out.fgd"; }

private:
    std::string directory_;
};

// A new output is created directly, and removed again unless it is
// committed.
TEST_F(TakenTemporaryNames, NewOutputIsCreatedDirectlyAndRemovedUnlessCommitted) {
    {
        OutputFile file;
        ASSERT_EQ(file.open(output()), OutputFile::Opening::opened);
        std::fputs("part", file.stream());
        EXPECT_TRUE(exists(output()));
    }
    EXPECT_FALSE(exists(output()));

    OutputFile file;
    ASSERT_EQ(file.open(output()), OutputFile::Opening::opened);
    std::fputs("whole", file.stream());
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(contentsOf(output()), "whole");
}

// An existing output is not written in place.
TEST_F(TakenTemporaryNames, ExistingOutputIsNotOpened) {
    std::ofstream(output()) << "old";
    OutputFile file;
    EXPECT_EQ(file.open(output()), OutputFile::Opening::notReplaceable);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(file.openTemporary(output()));
    EXPECT_EQ(contentsOf(output()), "old");
}

}  // namespace
}  // namespace quarlin
