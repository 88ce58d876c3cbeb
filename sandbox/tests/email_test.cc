// The address rule the panel states, which the service checks again.
#include <gtest/gtest.h>

#include "validate.h"

namespace tarvona {
namespace {

// Runs the address check over a table of accepted and refused addresses, then over its length
// limit. The table pairs near neighbours, such as a quoted local part with an escaped quote
// against one left open, or a last label of letters against one holding a digit or hyphen.
// Malformed UTF-8 is refused too.
TEST(IsEmail, FollowsThePanelsRule) {
  struct Case {
    const char* address;
    bool ok;
  };
  for (const Case& c : std::vector<Case>{
           {"ali@ornek.com", true},
           {"a.b+c@x.y.com.tr", true},
           {"ALI@ORNEK.COM", true},
           {"o'brien+okul@ornek.org", true},
           {"\"a b\"@ornek.com", true},
           {"\"a@b\\\"c\"@ornek.com", true},
           {"ğüş@örnek.com", true},
           {"a@b.co", true},
           {"a@x_y~z.com", true},
           {"a@b.c1", false},
           {"ayse@kurum.c0m1", false},
           {"ayse@kurum.c-om", false},
           {"a..b@ornek.com", false},
           {".a@ornek.com", false},
           {"a.@ornek.com", false},
           {"ali@ornek", false},
           {"ali@ornek..com", false},
           {"ali@ornek.com.", false},
           {"ayse@-kurum.com", false},
           {"ayse@kurum-.com", false},
           {"ayse@@kurum.com", false},
           {"ali ornek.com", false},
           {"ali @ornek.com", false},
           {"@ornek.com", false},
           {"\"a\nb\"@ornek.com", false},
           {"\"ab@ornek.com", false},
           {"a@b.c\xff", false},
           {"a\xc0\xae@b.com", false},
           {"a@b.c", true},
       }) {
    EXPECT_EQ(IsEmail(c.address), c.ok) << c.address;
  }
}

// The limit is 50 characters: 37 letters and the 13 of "@ornek.com.tr" just fit, and one more
// letter does not. Each ğ takes two bytes in UTF-8, so a byte count would wrongly refuse the third
// address.
TEST(IsEmail, CountsCharactersNotBytes) {
  std::string local(37, 'a');
  EXPECT_TRUE(IsEmail(local + "@ornek.com.tr"));   // 50
  EXPECT_FALSE(IsEmail(local + "a@ornek.com.tr"));  // 51
  EXPECT_TRUE(IsEmail("ğğğğğğğğğğğğğğğğğğğğğğğğğğğğğğğğğğğğğ@ornek.com.tr"));
  EXPECT_FALSE(IsEmail("a@"));
}

}  // namespace
}  // namespace tarvona
