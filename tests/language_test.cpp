// tests/language_test.cpp -- the page language both the program and the issue compiler read
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "content/language.h"

namespace {

TEST(Language, UpperCaseTouchesAsciiLettersOnly)
{
    // The neighbours of both letter ranges, and code page 437's lower-case accented letters.
    const std::string in = std::string("`az{@AZ[09 ") + "\x81\x82\x87\xa4";
    const std::string out = std::string("`AZ{@AZ[09 ") + "\x81\x82\x87\xa4";
    EXPECT_EQ(UpperCased(in), out);
    for (int c = 0; c < 256; ++c) {
        const char k = char(c);
        EXPECT_EQ(AsciiUpper(k), c >= 'a' && c <= 'z' ? char(c - 32) : k) << c;
    }
}

TEST(Language, ScrollCodesAndBraceGroups)
{
    struct Case {
        std::string_view text;
        std::size_t at;
        bool group;
        int code;
    };
    const Case cases[] = {
        {"{W}", 0, true, 1},  {"{C}", 0, true, 8},  {"x{D}", 1, true, 5},   {"{w}", 0, true, 0},
        {"{X}", 0, true, 0},  {"{ }", 0, true, 0},  {"{W", 0, false, 0},    {"x{W", 1, false, 0},
        {"{}}", 0, true, 0},  {"{W}", 1, false, 0}, {"[W]", 0, false, 0},   {"{WW}", 0, false, 0},
        {std::string_view("{\0}", 3), 0, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BraceGroupAt(c.text, c.at), c.group) << c.text << " at " << c.at;
        EXPECT_EQ(ScrollCodeAt(c.text, c.at), c.code) << c.text << " at " << c.at;
    }
}

// The build takes the block names from the header's text; every block must be among them, in order.
TEST(Language, TheBuildReadsEveryBlock)
{
    std::istringstream read(QUORVANE_BLOCKS);
    std::set<std::string_view> names;
    for (int n = 0; n < IssueBlockCount; ++n) {
        std::string name;
        ASSERT_TRUE(read >> name) << "the build's list ends before " << IssueBlockNames[n];
        EXPECT_EQ(name, IssueBlockNames[n]);
        EXPECT_TRUE(names.insert(IssueBlockNames[n]).second) << IssueBlockNames[n] << " twice";
    }
    std::string more;
    EXPECT_FALSE(read >> more) << "the build reads a block the header does not list: " << more;
}

}  // namespace
