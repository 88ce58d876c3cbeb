// Transactions: a Tx inside another is a savepoint of it.
#include <gtest/gtest.h>

#include "db.h"
#include "test_server.h"

namespace tarvona::testing {
namespace {

int64_t Count(Db& db) {
  auto s = db.Query("SELECT COUNT(*) FROM t");
  s.Step();
  return s.Int(0);
}

TEST(Db, ANestedTxUndoesOnlyItsOwnWritesAndCommitsWithTheOuter) {
  ScopedDir dir;
  auto db = Db::Open(dir.path + "/t.db");
  db->Exec("CREATE TABLE t(x INTEGER)");
  {
    Tx outer(*db);
    db->Run("INSERT INTO t VALUES(1)");
    {
      Tx kept(*db);
      db->Run("INSERT INTO t VALUES(2)");
      kept.Commit();
    }
    {
      Tx dropped(*db);
      db->Run("INSERT INTO t VALUES(3)");
    }
    EXPECT_EQ(Count(*db), 2);
    outer.Commit();
  }
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(Count(*db), 2);
  {
    Tx outer(*db);
    Tx inner(*db);
    db->Run("INSERT INTO t VALUES(4)");
    inner.Commit();
  }  // the outer is left: the inner's row goes with it
  EXPECT_EQ(Count(*db), 2);
}

}  // namespace
}  // namespace tarvona::testing
