#include <gtest/gtest.h>

#include "frontend/headless/key_script.h"

namespace {

TEST(KeyScript, TypesCharactersAndNamedKeys) {
  std::string error;
  const auto items = parse_key_script("aZ{Enter}\n{F10}{ShiftF1}{CtrlPgUp}{{}}{wait 1.5}{snap}°", error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[0].stroke.ascii, 'a');
  EXPECT_EQ(items[1].stroke.ascii, 'Z');
  EXPECT_TRUE(items[1].stroke.shift);
  EXPECT_EQ(items[2].stroke.ascii, 13);  // the line end after it is ignored
  EXPECT_EQ(items[3].stroke.ascii, 0);
  EXPECT_EQ(items[3].stroke.scan, 0x44);
  EXPECT_EQ(items[4].stroke.scan, 0x54);
  EXPECT_EQ(items[5].stroke.scan, 0x84);
  EXPECT_EQ(items[6].stroke.ascii, '{');
  EXPECT_EQ(items[7].stroke.ascii, '}');
  EXPECT_EQ(items[8].kind, ScriptItem::Kind::wait);
  EXPECT_DOUBLE_EQ(items[8].seconds, 1.5);
  EXPECT_EQ(items[9].kind, ScriptItem::Kind::snap);
  EXPECT_EQ(items[10].stroke.ascii, 0xF8);  // the degree sign of code page 437
}

TEST(KeyScript, ReportsMalformedItems) {
  for (const char* script : {"{Bogus}", "{wait}", "{wait -1}", "abc{Enter", "{wait inf}", "{wait nan}", "{wait 1e30}"}) {
    std::string error;
    parse_key_script(script, error);
    EXPECT_NE(error, "") << script;
  }
}

TEST(KeyScript, DropsCharactersNoKeyTypes) {
  std::string error;
  EXPECT_TRUE(parse_key_script("\xE2\x82\xAC", error).empty());  // the euro sign
  EXPECT_EQ(error, "");
}

}  // namespace
