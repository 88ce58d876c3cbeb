// The route table on its own: ":name" segments, array inputs, access rules
// and the answers for unknown addresses, methods and failing handlers.
#include <gtest/gtest.h>

#include <filesystem>

#include "http_util.h"
#include "router.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

// Fixture with its own router, temporary folder and database for each test. Member order matters:
// dir_ must be declared before pool_, whose database path is built from it, and services_ points
// into pool_ and env_, so both have to outlive it.
class RouterTest : public ::testing::Test {
 protected:
  RouterTest() : dir_(TempDir()), pool_(dir_ + "/r.db", 1) {
    services_ = Services{&pool_, &env_, nullptr, nullptr, nullptr};
    Service api(router_, "/v1");
    api.Get("/students/:id/notes/:note_id", [](Context& ctx) {
      return Ok({{"id", ctx.PathParam("id")}, {"note", ctx.PathParam("note_id")}});
    }, kPublic);
    api.Post("/tags", [](Context& ctx) {
      json tags = json::array();
      for (const auto& t : ctx.List("tags")) tags.push_back(t);
      return Ok({{"tags", tags}});
    }, kPublic);
    api.Get("/broken", [](Context&) -> Response { throw std::runtime_error("disk on fire"); }, kPublic);
    api.Get("/private", [](Context&) { return Ok(); }, Needs("ROLE_USERS"));
  }
  ~RouterTest() override { std::filesystem::remove_all(dir_); }

  // Builds the request in memory and hands it straight to Dispatch, with no socket involved. Text
  // after the first '?' becomes the query: "/v1/tags?tags[]=a" gives path "/v1/tags" and query
  // text "tags[]=a".
  Response Call(const std::string& method, const std::string& target, json body = json::object()) {
    Request req;
    req.method = method;
    size_t q = target.find('?');
    req.path = target.substr(0, q);
    if (q != std::string::npos) ParseQuery(target.substr(q + 1), &req.query);
    req.body = std::move(body);
    return router_.Dispatch(req, services_);
  }

  std::string dir_;
  FakeEnv env_;
  DbPool pool_;
  Services services_;
  Router router_;
};

TEST_F(RouterTest, PathParametersAndArrays) {
  // Path parameters arrive as text, so 42 in the address is compared with "42" in the answer.
  EXPECT_EQ(Call("GET", "/v1/students/42/notes/7").body, json({{"id", "42"}, {"note", "7"}}));
  EXPECT_EQ(Call("POST", "/v1/tags?tags[]=a&tags[]=b").body["tags"], json({"a", "b"}));
  // List keeps the element type of a body array: the numbers 1 and 2 come back as numbers, while
  // query values are strings.
  EXPECT_EQ(Call("POST", "/v1/tags", {{"tags", {1, 2}}}).body["tags"], json({1, 2}));
}

TEST_F(RouterTest, FailuresBecomeAnswers) {
  // Without the last segment no pattern matches, hence 404. DELETE on "/v1/tags" hits a known path
  // with the wrong method, hence 405.
  EXPECT_EQ(Call("GET", "/v1/students/42/notes").status, 404);
  EXPECT_EQ(Call("DELETE", "/v1/tags").status, 405);
  Response broken = Call("GET", "/v1/broken");
  EXPECT_EQ(broken.status, 500);
  // The handler threw "disk on fire"; the client gets this general message instead of the
  // exception text.
  EXPECT_EQ(broken.body["message"], "İşleminizi bilinmeyen bir hatadan ötürü tamamlayamadık.");
}

TEST_F(RouterTest, GuardedRoutesNeedASession) {
  Response res = Call("GET", "/v1/private");
  EXPECT_EQ(res.status, 401);
  EXPECT_EQ(res.body["message"], "Bu işlem için giriş yapmalısınız.");
}

}  // namespace
}  // namespace tarvona::testing
