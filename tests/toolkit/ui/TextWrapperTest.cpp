// TextWrapper: one string written to the plain and rich texts it found once on its object and its
// active descendants, or to the lists it was given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "toolkit/ui/TextWrapper.h"

namespace {

using Engine::RichText;
using Engine::SceneObject;
using Engine::Text;
using Engine::Testing::TestWorld;

// Each test builds a small object tree, decides through the root's active state when the wrapper's
// creation hook runs, then writes a string and compares the texts reached. The search fills one
// list of plain texts and one of rich texts and marks itself done; later writes go to those lists
// and do not search again. The getter answers from the wrapper's own stored string, so it stays
// right when a text is changed elsewhere or when no text was found.
TEST(TextWrapperTest, FindsBothKindsOnItsObjectAndActiveDescendantsOnce) {
    TestWorld world;
    SceneObject* root = world.Make("Status");
    // The root must be inactive before the wrapper is added, or the creation hook would search
    // before the texts below exist.
    root->SetActive(false);
    auto* wrapper = root->AddComponent<TextWrapper>();
    auto* own = root->AddComponent<Text>();
    auto* rich = world.Make("Rich", root)->AddComponent<RichText>();
    auto* deep = world.Make("Deep", world.Make("Box", root))->AddComponent<Text>();
    SceneObject* hidden = world.Make("Hidden", root);
    hidden->SetActive(false);
    auto* underHidden = hidden->AddComponent<RichText>();
    EXPECT_FALSE(wrapper->autoFindDone) << "nothing searched before its creation hook";
    root->SetActive(true);
    EXPECT_TRUE(wrapper->autoFindDone);
    ASSERT_EQ(wrapper->uiTexts.size(), 2u);
    EXPECT_EQ(wrapper->uiTexts[0].Get(), own);
    EXPECT_EQ(wrapper->uiTexts[1].Get(), deep);
    ASSERT_EQ(wrapper->tmTexts.size(), 1u);
    EXPECT_EQ(wrapper->tmTexts[0].Get(), rich);

    // Texts under an inactive child at creation are never written, even once it shows.
    hidden->SetActive(true);
    auto* late = world.Make("Late", root)->AddComponent<Text>();
    wrapper->text("<color=#FF0000>3</color> vs 2");
    EXPECT_EQ(own->text, "<color=#FF0000>3</color> vs 2");
    EXPECT_EQ(deep->text, own->text);
    EXPECT_EQ(rich->text, own->text);
    EXPECT_EQ(underHidden->text, "");
    EXPECT_EQ(late->text, "");

    own->text = "changed elsewhere";
    EXPECT_EQ(wrapper->text(), "<color=#FF0000>3</color> vs 2") << "the last string written";
}

TEST(TextWrapperTest, AFirstWriteBeforeItsCreationRunsTheSearchThen) {
    TestWorld world;
    SceneObject* root = world.Make("Status");
    auto* text = root->AddComponent<Text>();
    root->SetActive(false);
    auto* wrapper = root->AddComponent<TextWrapper>();
    // The write itself triggers the search. The Text sits on the same object, but that object is
    // inactive, so the lists stay empty and the search still counts as done.
    wrapper->text("early");
    EXPECT_TRUE(wrapper->autoFindDone);
    EXPECT_TRUE(wrapper->uiTexts.empty()) << "its object was inactive: nothing found";
    root->SetActive(true);
    EXPECT_TRUE(wrapper->uiTexts.empty()) << "the search runs once";
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(wrapper->text(), "early");
}

TEST(TextWrapperTest, WithoutAutoFindItWritesOnlyTheListsItWasGiven) {
    TestWorld world;
    SceneObject* root = world.Make("Status");
    root->SetActive(false);
    auto* wrapper = root->AddComponent<TextWrapper>();
    // Cleared while the root is still inactive, because activation runs the creation hook that
    // would search.
    wrapper->autoFind = false;
    auto* own = root->AddComponent<Text>();
    root->SetActive(true);
    EXPECT_EQ(wrapper->text(), "") << "empty before the first write";
    wrapper->text("stored");
    EXPECT_EQ(wrapper->text(), "stored");
    EXPECT_EQ(own->text, "");
    EXPECT_FALSE(wrapper->autoFindDone);
    EXPECT_TRUE(wrapper->uiTexts.empty());
    EXPECT_TRUE(wrapper->tmTexts.empty());

    auto* given = world.Make("Given")->AddComponent<RichText>();
    // The list may grow after creation: the next write reads it as it is then.
    wrapper->tmTexts.emplace_back(given);
    wrapper->text("given");
    EXPECT_EQ(given->text, "given");
    EXPECT_EQ(own->text, "");
}

}  // namespace
