/*
 * Exercises path helpers and file operations against the real file system. The string cases need
 * no files; the others work inside a TempDir, whose destructor removes whatever is left, and use
 * ReadAll and WriteAll to prepare and inspect contents. The operations report failure by returning
 * false, so refusals are checked next to successes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <pliant/platform/path.hpp>

#include "temp_dir.hpp"

namespace pliant {
namespace {

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike here.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on.
void WriteAll(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

TEST(Path, StripExtension) {
    // Only a dot after the last slash or backslash starts an extension, so "a.b/c" stays whole.
    // Just the last one goes ("a.tar.gz" gives "a.tar"), and ".hidden" becomes empty, where
    // std::filesystem would treat it all as the stem.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b.c", "a/b"},         {"a.b/c", "a.b/c"},   {"a.b\\c", "a.b\\c"}, {"noext", "noext"},
        {"/levels/box.plb", "/levels/box"}, {"a.tar.gz", "a.tar"}, {".hidden", ""}, {"dir./", "dir./"},
        {"", ""},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(StripExtension(in), want) << in;
}

TEST(Path, AbsolutePath) {
    EXPECT_EQ(AbsolutePath(""), "");
    EXPECT_EQ(AbsolutePath("/x/y.plb"), "/x/y.plb");
    EXPECT_EQ(AbsolutePath("y.plb"), (std::filesystem::current_path() / "y.plb").string());
}

TEST(Path, KindsCopyDeleteRename) {
    test::TempDir dir;
    std::string a = dir / "a.txt", b = dir / "b.txt";
    EXPECT_EQ(PathKindOf(dir.path.string()), PathKind::Directory);
    EXPECT_EQ(PathKindOf(a), PathKind::Nothing);
    EXPECT_EQ(PathKindOf(""), PathKind::Nothing);
    WriteAll(a, "first");
    EXPECT_EQ(PathKindOf(a), PathKind::File);

    // Longer than the new content on purpose: a copy that did not truncate would leave "first and
    // longer".
    WriteAll(b, "older and longer");
    EXPECT_TRUE(CopyFile(a, b));  // replaces
    EXPECT_EQ(ReadAll(b), "first");
    EXPECT_FALSE(CopyFile(dir / "missing", b));
    EXPECT_FALSE(CopyFile(a, dir.path.string()));  // a directory is not replaced
    EXPECT_EQ(PathKindOf(dir.path.string()), PathKind::Directory);

    WriteAll(a, "second");
    EXPECT_TRUE(RenameFile(a, b));
    EXPECT_EQ(PathKindOf(a), PathKind::Nothing);
    EXPECT_EQ(ReadAll(b), "second");
    // The first rename moved the source away, so the same call now has nothing to move.
    EXPECT_FALSE(RenameFile(a, b));

    EXPECT_FALSE(DeleteFile(dir.path.string()));
    EXPECT_TRUE(DeleteFile(b));
    EXPECT_FALSE(DeleteFile(b));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));  // no temporary files left behind
}

TEST(Path, TempFileIsCommittedOverTheTarget) {
    test::TempDir dir;
    std::string target = dir / "t.plz";
    WriteAll(target, "old");
    std::string temp = TempPathBeside(target);
    EXPECT_EQ(std::filesystem::path(temp).parent_path(), dir.path);
    EXPECT_EQ(PathKindOf(temp), PathKind::Nothing);
    // The first name has not been created yet, so a mere check for existing files would return it
    // again.
    EXPECT_NE(TempPathBeside(target), temp);
    WriteAll(temp, "new");
    EXPECT_TRUE(CommitTempFile(temp, target));
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(PathKindOf(temp), PathKind::Nothing);

    std::string temp2 = TempPathBeside(dir.path.string());
    WriteAll(temp2, "x");
    EXPECT_FALSE(CommitTempFile(temp2, dir.path.string()));  // cannot replace a directory
    EXPECT_EQ(PathKindOf(temp2), PathKind::Nothing);          // and the temporary is gone
}

}  // namespace
}  // namespace pliant
