// The toast (result-code texts, its timing, its scene), the guide bubble and the notice board
// with its downloaded content.
#include "PromptsFixture.h"
#include "app/commonLib/serialize.h"
#include "app/models/ServerInfo.h"
#include "app/update/GameUpdateConfig.h"
#include "engine/base/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace prompttest;

namespace {

// The toast's opening fires "Finish" after 8 frames; it goes 1 s later.
constexpr double kToastLife = 8 * kFrame + 1.0;

// Looks toasts up on the notice layer, so a test can check one made by a call whose result it does
// not keep.
class ToastTest : public PromptTest {
protected:
    size_t toasts() const { return countOn(LAYER_ID_NOTICE, "UI_Prompt_Bar"); }
    static std::string textOf(const std::shared_ptr<UI_Prompt_Bar>& t) {
        auto* text = t->findByNameAs<engine::ui::Text>("Text_1");
        return text && text->isVisible() ? text->getString() : "<none>";
    }
    // The newest toast on the notice layer.
    std::shared_ptr<UI_Prompt_Bar> newestToast() const {
        // Walks from the back of the child list, so the first toast met is the last in child
        // order. The cast passes over nodes of other types, and a layer without a toast gives
        // null.
        auto& children = layer(LAYER_ID_NOTICE)->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto t = std::dynamic_pointer_cast<UI_Prompt_Bar>(*it))
                return t;
        return nullptr;
    }
};

} // namespace

TEST_F(ToastTest, AResultCodeShowsItsTextOrTheUnknownText) {
    struct Case {
        ResultCode code;
        std::string text;
    };
    // The first two codes have a text of their own. 987654 has none, so it gets the fixed unknown
    // text with the code in decimal at its end.
    for (const Case& c : {Case{eHUE_NotEnoughGold, "银两不足"}, Case{eHUE_LevelMax, "英雄满级无法升级"},
                          Case{987654, "未知的描述信息987654"}}) {
        UIManager::CreatePrompt_NetMsgErrorDescribe(c.code);
        // No time is advanced between the passes, so the earlier toasts are still on the layer and
        // the lookup has to pick the latest.
        auto t = newestToast();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(textOf(t), c.text);
        EXPECT_EQ(t->getPosition(), engine::Vec2(640, 360));
    }
    // Without a content the layout's own text stays.
    auto plain = UIManager::CreatePrompt_Bar(BarParams{});
    EXPECT_EQ(textOf(plain), "提示");
}

TEST_F(ToastTest, EachToastGoesOneSecondAfterItsOwnOpening) {
    UIManager::CreateSamplePrompt("一");
    UIManager::CreateSamplePrompt("二");
    UIManager::CreateSamplePrompt("三");
    EXPECT_EQ(toasts(), 3u);
    // Sets the fourth toast half a second behind the first three, so that its end can be told from
    // theirs.
    director()->advance(0.5);
    auto late = UIManager::CreatePrompt_Bar("四");
    EXPECT_EQ(toasts(), 4u);

    // Half a second of the first three's life is already used, so this stops one frame before
    // their end and the next single frame decides.
    director()->advance(kToastLife - 0.5 - kFrame);
    EXPECT_EQ(toasts(), 4u);
    director()->advance(kFrame);
    EXPECT_EQ(toasts(), 1u); // the three of the first frame go together
    EXPECT_EQ(late->getParent(), layer(LAYER_ID_NOTICE));
    // The fourth was made 0.5 s after the others, so its life ends 0.5 s after theirs. A timer
    // shared by the toasts would have taken it away earlier or kept it longer.
    director()->advance(0.5);
    EXPECT_EQ(toasts(), 0u);
}

TEST_F(ToastTest, AToastMadeDuringAFadeStartsAfterItAndNeverBlocksTouches) {
    fadeToNewScene();
    auto t = UIManager::CreatePrompt_Bar("稍后");
    EXPECT_FALSE(t->isShown());
    director()->advance(2.0); // the fade ends: the opening starts now
    ASSERT_TRUE(t->isShown());
    // The recorder counts the touches that get past the prompt; one arriving there shows that the
    // toast swallowed nothing.
    putRecorderBeneath();
    engine::injectTouch({5, 5});
    EXPECT_EQ(touchesBeneath, 1);
    // The whole life is still ahead although 2 s have gone by since creation, because it is
    // counted from the opening. One frame less must leave the toast in place, and the next frame
    // must remove it.
    director()->advance(kToastLife - kFrame);
    EXPECT_NE(t->getParent(), nullptr);
    director()->advance(kFrame);
    EXPECT_EQ(t->getParent(), nullptr);
}

TEST_F(ToastTest, AToastWhoseSceneIsReplacedGoesWithIt) {
    // A weak pointer, so that the test does not keep the toast alive itself. Its expiry below then
    // proves that neither a timer nor a listener still holds it.
    std::weak_ptr<UI_Prompt_Bar> t = UIManager::CreatePrompt_Bar("走了");
    director()->advance(0.3); // its timer runs
    fadeToNewScene();
    director()->advance(2.0 + kFrame);
    EXPECT_TRUE(t.expired());
    // Long enough to pass the moment the toast's timer would have fired, had it outlived the
    // scene.
    director()->advance(2.0); // the timer that went with it does nothing
    EXPECT_EQ(countOn(LAYER_ID_NOTICE, "UI_Prompt_Bar"), 0u);
}

TEST_F(ToastTest, TheGuideBubbleBuildsItsRunsAndStretchesItsBackground) {
    // Builds one run in the form the bubble reads: a list of three colour components and the text
    // under "str".
    auto run = [](int r, int g, int b, const char* s) {
        return Value::record({{"color", Value::list({r, g, b})}, {"str", s}});
    };
    GuideParams p;
    // Two good runs, then a plain string and a record without a colour. The bad ones must be
    // skipped one by one without losing the good ones before them.
    p.content = Value::list(
        {run(255, 255, 255, "点击"), run(255, 0, 0, "出战"), Value("坏的"), Value::record({{"str", "无色"}})});
    // The background's vertical scale is a named key in the same table that holds the runs, so it
    // must not be taken for a run.
    p.content.set("size_h", 1.2);
    p.x = 300;
    p.y = 200;
    engine::LogCapture log;
    auto bubble = UIManager::CreatePrompt_Guide(p);
    // The log counts runs from 1: the string at index 2 is run 3 and the colourless record at
    // index 3 is run 4.
    EXPECT_EQ(log.count("guide text run 3"), 1u);
    EXPECT_EQ(log.count("guide text run 4"), 1u);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(300, 200));
    EXPECT_FLOAT_EQ(bubble->findByName("backimage")->getScaleY(), 1.2f);

    // The text sits as the first child of "des". The cast gives null for a node of another type,
    // which the next assertion stops on before it is used.
    auto* rich = dynamic_cast<engine::ui::RichText*>(bubble->findByName("des")->getChildren().at(0).get());
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(rich->getContentSize().width, 250);
    ASSERT_EQ(rich->getElements().size(), 2u);
    auto* second = dynamic_cast<engine::ui::RichElementText*>(rich->getElements()[1].get());
    // The tag is the run's position counted from 1, so the element at index 1 carries 2.
    EXPECT_EQ(second->getTag(), 2);
    EXPECT_EQ(second->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(second->getText(), "出战");
    EXPECT_FLOAT_EQ(second->getFontSize(), 30);
    EXPECT_EQ(second->getFontName(), "font/simhei");

    // Without "size_h" the background keeps its scale of 1.
    GuideParams plain;
    plain.content = Value::list({run(255, 255, 255, "无缩放")});
    EXPECT_FLOAT_EQ(UIManager::CreatePrompt_Guide(plain)->findByName("backimage")->getScaleY(), 1.0f);
}

namespace {

// The board reads its notice from the stored server-info file when it is created, so a test has to
// write that file before it calls CreateGameGonggao. Writing again affects the next board made.
class NoticeBoard : public PromptTest {
protected:
    // Keeps a server-info file in the update folder, as the version check does, with this
    // notice (none: without one); a text that is not a value at all when `raw` is given.
    static void keepServerInfo(const Value& notice, const char* raw = nullptr) {
        // The notice lies under "GameDescribe" in the same table as the numbered server records.
        Value info = Value::record({{2, Value::record({{"LS_IP", "127.0.0.1"}, {"LS_PORT", 7701}})}});
        info.set("GameDescribe", notice);
        auto* files = engine::FileUtils::getInstance();
        // A fatal assertion in here leaves this helper, not the calling test, which would go on
        // with whatever file is there.
        ASSERT_TRUE(files->createDirectory(updateRoot()));
        ASSERT_TRUE(
            files->writeStringToFile(raw ? std::string(raw) : serialize(info).value(), updateRoot() + kServerInfoFile));
    }
    // A paragraph of one line at `size` (the stand-in metrics make it 1.2 * size high).
    static Value paragraph(double size, const char* text = "开服活动") {
        // A notice is a list of paragraphs and a paragraph is a list of runs, hence the two nested
        // tables even for one run.
        return Value::list({Value::record({{"color", Value::list({255, 255, 0})}, {"size", size}, {"str", text}})});
    }
    static float innerHeight(const UI_Gonggao& board) { return board.scrollView()->getInnerContainerSize().height; }
    static engine::ui::RichText* paragraphAt(const UI_Gonggao& board, size_t i) {
        return dynamic_cast<engine::ui::RichText*>(board.contentNode()->getChildren().at(i).get());
    }
};

} // namespace

TEST_F(NoticeBoard, ShortNoticesGetTheSmallestAreaWithTheFirstTenBelowTheTop) {
    keepServerInfo(Value::list({paragraph(20), paragraph(20, "第二段")}));
    auto board = UIManager::CreateGameGonggao();
    EXPECT_EQ(board->getParent(), layer(LAYER_ID_NOTICE));
    // At size 20 a paragraph is 24 high, 29 with the gap of 5. Two of them and the 10 at the top
    // need 68, far less than the smallest area of 590, which therefore applies.
    EXPECT_FLOAT_EQ(innerHeight(*board), 590);
    ASSERT_EQ(board->contentNode()->getChildrenCount(), 2u);
    auto* first = paragraphAt(*board, 0);
    // Its top edge, in the inner container: content's y + its centre + half its height.
    float top = board->contentNode()->getPositionY() + first->getPositionY() + first->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(top, 580);
    auto* second = paragraphAt(*board, 1);
    // Positions are centres, so half the height gives the edges: the first paragraph's bottom edge
    // less the gap of 5 is the second's top edge.
    EXPECT_FLOAT_EQ(first->getPositionY() - first->getContentSize().height / 2 - 5,
                    second->getPositionY() + second->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(first->getPositionX(), 300); // the middle of the 600-wide area
    EXPECT_FLOAT_EQ(board->scrollView()->getScrolledPercentVertical(), 0);
}

TEST_F(NoticeBoard, TallNoticesSetTheAreaToTheirHeightAndMissingOnesGiveAnEmptyBoard) {
    Value five = Value::table();
    for (int i = 0; i < 5; ++i)
        five.push(paragraph(112.5, "公告")); // 135 high, 140 with the gap
    keepServerInfo(five);
    // Five paragraphs of 140 make 700, and the 10 above the first make 710. That is past the
    // minimum of 590, so the content decides the height.
    EXPECT_FLOAT_EQ(innerHeight(*UIManager::CreateGameGonggao()), 710);

    for (const char* raw : {"{ [2] = {} }", "not a value"}) { // without a notice; unreadable
        keepServerInfo(Value(), raw);
        auto empty = UIManager::CreateGameGonggao();
        EXPECT_FLOAT_EQ(innerHeight(*empty), 590) << raw;
        EXPECT_EQ(empty->contentNode()->getChildrenCount(), 0u) << raw;
    }
    // The last file written by the loop is still there and has to go before the case without a
    // file can be tried.
    engine::FileUtils::getInstance()->removeFile(updateRoot() + kServerInfoFile);
    EXPECT_EQ(UIManager::CreateGameGonggao()->contentNode()->getChildrenCount(), 0u); // no file at all
}

TEST_F(NoticeBoard, BadParagraphsAndRunsFromTheDownloadAreSkippedWithALogLine) {
    Value list = Value::list({Value("不是段落"), paragraph(20)});
    // The first three runs each break one field: a colour of two components, a size that is a
    // string, a missing text. The fourth is complete and must survive them.
    Value mixed = Value::list({Value::record({{"color", Value::list({255, 255})}, {"size", 20}, {"str", "坏色"}}),
                               Value::record({{"color", Value::list({1, 2, 3})}, {"size", "大"}, {"str", "坏号"}}),
                               Value::record({{"color", Value::list({1, 2, 3})}, {"size", 20}}),
                               Value::record({{"color", Value::list({1, 2, 3})}, {"size", 20}, {"str", "好"}})});
    list.push(mixed);
    keepServerInfo(list);
    engine::LogCapture log;
    auto board = UIManager::CreateGameGonggao();
    EXPECT_EQ(log.count("notice paragraph 1 is a string"), 1u);
    EXPECT_EQ(log.count("notice paragraph 3 run 1"), 1u);
    EXPECT_EQ(log.count("notice paragraph 3 run 2"), 1u);
    EXPECT_EQ(log.count("notice paragraph 3 run 3"), 1u);
    // Paragraph 1 leaves no child behind, so child 0 is paragraph 2 and child 1 is paragraph 3.
    ASSERT_EQ(board->contentNode()->getChildrenCount(), 2u);
    auto* kept = paragraphAt(*board, 1);
    ASSERT_EQ(kept->getElements().size(), 1u);
    // The tag keeps the run's place in the downloaded list. The fourth run is the sole element
    // here, yet its tag is 4, not 1.
    EXPECT_EQ(kept->getElements()[0]->getTag(), 4);

    // A notice of the wrong type as a whole must give an empty board, not a failure.
    keepServerInfo(Value("not a list"));
    auto none = UIManager::CreateGameGonggao();
    EXPECT_EQ(none->contentNode()->getChildrenCount(), 0u);
}

TEST_F(NoticeBoard, ALargeRunIsDrawnAndOneWithoutColourSkippedBesideTheOthers) {
    // Size 300 has to be accepted as it is, neither capped nor skipped; the bad run stands between
    // two good ones to show that reading goes on after it.
    Value runs = Value::list({Value::record({{"color", Value::list({9, 9, 9})}, {"size", 300}, {"str", "大字"}}),
                              Value::record({{"size", 20}, {"str", "无色"}}),
                              Value::record({{"color", Value::list({1, 2, 3})}, {"size", 20}, {"str", "小字"}})});
    keepServerInfo(Value::list({runs, paragraph(20)}));
    engine::LogCapture log;
    auto board = UIManager::CreateGameGonggao();
    EXPECT_EQ(log.count("notice paragraph 1 run 2"), 1u);
    ASSERT_EQ(board->contentNode()->getChildrenCount(), 2u);
    const auto& elements = paragraphAt(*board, 0)->getElements();
    ASSERT_EQ(elements.size(), 2u);
    auto* large = dynamic_cast<engine::ui::RichElementText*>(elements[0].get());
    ASSERT_NE(large, nullptr);
    EXPECT_FLOAT_EQ(large->getFontSize(), 300);
    // The skipped run leaves a gap in the tags: the elements are runs 1 and 3.
    EXPECT_EQ(elements[1]->getTag(), 3);
    EXPECT_EQ(paragraphAt(*board, 1)->getElements().size(), 1u);
}

TEST_F(NoticeBoard, ItsExitButtonRemovesItAtOnce) {
    auto board = UIManager::CreateGameGonggao();
    director()->advance(0.3); // its pop-out is over
    putRecorderBeneath();
    engine::injectTouch({5, 5}); // the board's backdrop takes it
    EXPECT_EQ(touchesBeneath, 0);
    ASSERT_TRUE(engine::tapNodeByName("button_exit"));
    // No time is advanced after the tap, so the board must be detached within the tap itself and
    // not after a closing animation. The same touch that it blocked before then gets through.
    EXPECT_EQ(board->getParent(), nullptr);
    engine::injectTouch({5, 5});
    EXPECT_EQ(touchesBeneath, 1);
}
