/*
 * Sends requests to the sandbox server through the client's API and checks the result code that
 * comes back for names, comments, follows and friend searches. The fixture logs in before each
 * test body runs, so every request is made as that user. Beside the replies, the tests read the
 * server's own state, or change it, to check what a refusal left behind or to set up a case.
 */
#include "net/api/core/friends.h"
#include "net/api/core/profile.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/players.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;

class Players : public SandboxTest {
 protected:
  Players() { logInAsUser(); }

  SV_ERR codeOf(const CommonReceiveData& cmndata) { return static_cast<SV_ERR>(cmndata.res_code); }
  std::string name() { return server.state<sandbox::Account>().user->name; }
};

TEST_F(Players, ANameOrCommentIsRefusedWhenTooLongOrHoldingARefusedWord) {
  const std::string before = name();
  const struct {
    std::string name;
    SV_ERR code;
  } names[] = {{std::string(21, 'a'), SV_ERR::USER_NAME_TOOLONG},
               {"x", SV_ERR::USER_NAME_TOOSHORT},
               {"The Admin", SV_ERR::USER_NAME_NGWORD},
               {"OFFICIAL Rex", SV_ERR::USER_NAME_NGWORD},
               // A room's fields would shift.
               {"Rex,Ana", SV_ERR::USER_NAME_NGWORD},
               {"Rex\nAna", SV_ERR::USER_NAME_NGWORD}};
  for (const auto& each : names) {
    api().UserSetNameSend({.name = each.name});
    EXPECT_EQ(codeOf(await(api().onUserSetName)), each.code) << each.name;
  }
  // None of the six refusals may have written anything: the stored name is still the one read at
  // the start.
  EXPECT_EQ(name(), before);
  // Twenty characters pass where 21 were refused above, which fixes the limit from both sides.
  api().UserSetNameSend({.name = std::string(20, 'a')});
  EXPECT_TRUE(await(api().onUserSetName).ok());
  EXPECT_EQ(name(), std::string(20, 'a'));

  api().UserSetCommentSend({.comment = std::string(61, 'c')});
  EXPECT_EQ(codeOf(await(api().onUserSetComment)), SV_ERR::USER_COMMENT_TOOLONG);
  api().UserSetCommentSend({.comment = "ask the staff"});
  EXPECT_EQ(codeOf(await(api().onUserSetComment)), SV_ERR::USER_COMMENT_NGWORD);
}

TEST_F(Players, AFullFollowListRefusesOneMoreAndFollowingTwiceIsRefused) {
  const auto follow = [&](int32_t userid) {
    // The request carries ten slots with zeros in the unused ones. The reply lists 9101 alone, so
    // zeros do not count as players.
    std::vector<int32_t> ids(10, 0);
    ids.front() = userid;
    api().FollowAddSend({.userids = ids});
    return await(api().onFollowAdd);
  };
  EXPECT_EQ(follow(9101).data->request_userids, std::vector<int32_t>{9101});
  EXPECT_EQ(codeOf(follow(9101).cmndata), SV_ERR::FOLLOW_ALREADY_FOLLOW);
  // Fills the list up to the user's friend_max with copies of 9101. Since 9102 is not among them,
  // its refusal comes from the count and not from a repeat.
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::Follows>().userids.resize(static_cast<size_t>(call.user()->friend_max),
                                                  9101);
  });
  EXPECT_EQ(codeOf(follow(9102).cmndata), SV_ERR::FOLLOW_ALREADY_FOLLOW_MAX);
  // The list is still full here, yet an unknown player is answered as not found: that check wins
  // over the full list.
  EXPECT_EQ(codeOf(follow(4242).cmndata), SV_ERR::INVITECODE_NOT_FOUND);
}

TEST_F(Players, ASearchFindsAPlayerByTheNineCharactersOfTheirId) {
  const auto search = [&](std::string id) {
    api().FriendSearchSend({.inviteid = std::move(id)});
    return await(api().onFriendSearch);
  };
  const auto found = search(sandbox::inviteIdOf(9103));
  ASSERT_TRUE(found.cmndata.ok());
  EXPECT_EQ(found.data->user.at(0).name, "Orrin Vale");
  EXPECT_EQ(codeOf(search("999999999").cmndata), SV_ERR::INVITECODE_NOT_FOUND);
  EXPECT_EQ(codeOf(search("12345").cmndata), SV_ERR::INVITECODE_DIFF_LENGTH);
  EXPECT_EQ(codeOf(search(server.state<sandbox::Account>().user->inviteid).cmndata),
            SV_ERR::INVITECODE_INPUT_SELF);
}

}  // namespace
