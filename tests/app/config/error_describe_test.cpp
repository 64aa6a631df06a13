// The result-code texts: the shipped table, the fallback for a code without a text, and a
// table file that is missing or damaged.
#include <gtest/gtest.h>

#include <fstream>

#include "app/config/ErrorDescribe.h"
#include "app/public/catalogues.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"

namespace {

// Starts each test with the shipped texts loaded; tests that need a file of their own write it
// into the scratch folder.
class ErrorTexts : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the catalogues load, so that their files are looked for under src/.
        engine::FileUtils::getInstance()->setSearchPaths({"src/"}); // as start-up sets it
        app::loadCatalogues();
    }
    std::string write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(tmp.file(name)) << text;
        return tmp.file(name);
    }
};

} // namespace

TEST_F(ErrorTexts, TheShippedTableGivesEveryCodeItsText) {
    struct Case {
        app::ResultCode code;
        const char* text;
    };
    for (const Case& c : {Case{app::eHUE_LevelMax, "英雄满级无法升级"}, Case{app::eRI_ReName, "名字已被他人使用"},
                          Case{app::eHUE_NotEnougthSoul, "将魂不足"}, Case{app::eLET_LoginNoError, "登陆成功"},
                          Case{app::eLET_NoAccountPwdError, "账号密码正确"},
                          Case{app::eLET_ServerIsFull, "服务人满为患"}, Case{app::eLET_VersionErr, "版本错误"}})
        EXPECT_EQ(app::getErrorDescribe(c.code), c.text) << app::resultCodeName(c.code);

    // Every detail code and every login code has a text of its own.
    for (auto list : {app::resultCodes(), app::loginResultCodes()})
        for (const app::InfoNamed& n : list) {
            // Looks in the table itself, since getErrorDescribe would cover a missing row with its
            // fallback text.
            auto it = app::ErrorDescribe().find(n.code);
            ASSERT_NE(it, app::ErrorDescribe().end()) << n.name;
            EXPECT_FALSE(it->second.empty()) << n.name;
        }
    // Detail and login codes share one map keyed by number, so two codes with the same number
    // would take one row and the sum of 255 would fall short. A row added to the shipped table
    // changes this count.
    EXPECT_EQ(app::ErrorDescribe().size(), 239u + 16u);
}

TEST_F(ErrorTexts, ACodeWithoutATextShowsTheFallbackWithItsNumber) {
    engine::LogCapture log(engine::LogLevel::Info);
    EXPECT_EQ(app::getErrorDescribe(999), "未知的描述信息999");
    // This code is 32 and has no row, so it gets the fallback like any unknown number.
    EXPECT_EQ(app::getErrorDescribe(app::INVALID_ERROR_TYPE), "未知的描述信息32");
    EXPECT_EQ(app::getErrorDescribe(-5), "未知的描述信息-5");
    EXPECT_TRUE(log.lines().empty()) << "the fallback is not an error";
}

TEST_F(ErrorTexts, AMissingOrDamagedFileLeavesTheFallbackAndSaysWhy) {
    struct Case {
        const char* what;
        std::string file;
        size_t rows;
        size_t logLines;
    };
    // A file that cannot be used as a whole costs one log line. In the last file two of four rows
    // stay, while the unknown name and the text given as the number 7 cost one line each.
    const std::vector<Case> cases = {
        {"missing", tmp.file("nothing.json"), 0, 1},
        {"not JSON", write("broken.json", "{\"eRI_Success\": \"好"), 0, 1},
        {"not an object", write("list.json", "[\"eRI_Success\", \"好\"]"), 0, 1},
        {"bad rows skipped, good rows kept",
         write("rows.json", R"({"eRI_Success": "好", "eNoSuchCode": "x", "eRI_ReName": 7, "eLET_DbBusy": "忙"})"), 2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log(engine::LogLevel::Warn);
        // Loading reports success once some row was kept, even if others were skipped.
        EXPECT_EQ(app::loadErrorDescribe(c.file), c.rows > 0);
        // A load replaces the table: the shipped rows from SetUp are gone even when the file is
        // missing.
        EXPECT_EQ(app::ErrorDescribe().size(), c.rows);
        EXPECT_EQ(log.lines().size(), c.logLines);
        // Falls back in all four cases, in the last because the row's value 7 is not a text.
        EXPECT_EQ(app::getErrorDescribe(app::eRI_ReName), "未知的描述信息" + std::to_string(app::eRI_ReName));
        if (c.rows) {
            EXPECT_EQ(app::getErrorDescribe(app::eRI_Success), "好");
            EXPECT_EQ(app::getErrorDescribe(app::eLET_DbBusy), "忙");
        }
    }
}
