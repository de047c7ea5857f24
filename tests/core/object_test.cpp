/*
 * Builds small scenes, runs them frame by frame and checks when component callbacks fire, when
 * destroyed things vanish, and what lookup, cloning and templates return. Lifecycle writes
 * "label.event" entries through a raw pointer into the vector held by the ObjectTest fixture. A
 * test hands its builder to open(), which fills in that pointer and the label, then advances
 * frames with step() and compares the entries. A callback that runs before the pointer is set
 * leaves no entry, and several expected traces depend on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/device_fixture.hpp"

using namespace engine;

namespace {

struct Lifecycle : Behaviour<Lifecycle> {
    // While null, note() records nothing, so a test that sets it late misses the earlier
    // callbacks.
    std::vector<std::string>* trace = nullptr;
    std::string label;
    int setting = 0;
    // Starts at -1, unlike the default setting of 0, so an awake() that never ran can be told from
    // one that read an unset field.
    int seen_in_awake = -1;
    void awake() override {
        seen_in_awake = setting;
        note("awake");
    }
    void start() override { note("start"); }
    void update() override { note("update@" + std::to_string(time().frame_count())); }
    void on_destroy() override { note("destroy"); }
    void note(const std::string& what) {
        if (trace) trace->push_back(label + "." + what);
    }
};

/// Adds a component of its own in its first update.
struct Spawner : Behaviour<Spawner> {
    std::vector<std::string>* trace = nullptr;
    void update() override {
        // Without this guard a further Lifecycle would be added in each later frame as well.
        if (time().frame_count() != 1) return;
        // awake() runs inside add_component, before trace is set on the next line, so the expected
        // trace has "late.start" but no "late.awake".
        auto& l = object().add_component<Lifecycle>();
        l.trace = trace;
        l.label = "late";
    }
};

class ObjectTest : public testing_support::DeviceTest {
  protected:
    std::vector<std::string> trace;
};

TEST_F(ObjectTest, AwakeSeesTheBuildersFieldsAndStartComesBeforeTheFirstUpdate) {
    Scene& s = open([&](Scene& s) {
        auto& l = s.create("a").add_component<Lifecycle>();
        l.trace = &trace;
        l.label = "a";
        l.setting = 7;
        s.create("b").add_component<Spawner>().trace = &trace;
    });
    EXPECT_EQ(s.find("a")->get_component<Lifecycle>()->seen_in_awake, 7);
    step(2);
    // The late component starts before frame 2's updates and gets its first update in frame 2, not
    // in the frame that added it.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.awake", "a.start", "a.update@1", "late.start",
                                               "a.update@2", "late.update@2"}));
}

TEST_F(ObjectTest, DestructionWaitsForTheEndOfTheFrameThenHandlesReadNone) {
    Scene& s = open([&](Scene& s) {
        Object& parent = s.create("parent");
        auto& l = s.create("child", &parent).add_component<Lifecycle>();
        l.trace = &trace;
        l.label = "child";
    });
    // Both handles are taken before the destroy, since find() no longer returns these objects once
    // the frame has ended.
    Ref<Object> parent = s.find("parent")->ref();
    Ref<Lifecycle> comp = s.find("child")->get_component<Lifecycle>();
    // Names the parent alone; the child and its component must go with it.
    s.destroy(*parent);
    EXPECT_TRUE(parent) << "still there until the frame ends";
    EXPECT_TRUE(comp);
    step();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(comp);
    EXPECT_EQ(s.find("child"), nullptr);
    EXPECT_EQ(trace.back(), "child.destroy");
    // Going through a handle whose target is gone throws instead of giving a dangling reference.
    EXPECT_THROW(parent->name(), NullHandle);
}

TEST_F(ObjectTest, RemovedComponentIsGoneAfterTheFrame) {
    Scene& s = open([](Scene& s) { s.create("a").add_component<Lifecycle>(); });
    Object& a = *s.find("a");
    // Set after open(), so awake() has already passed unrecorded.
    a.get_component<Lifecycle>()->trace = &trace;
    a.get_component<Lifecycle>()->label = "a";
    s.destroy(*a.get_component<Lifecycle>());
    EXPECT_EQ(a.get_component<Lifecycle>(), nullptr) << "a component on its way out is not found";
    step();
    EXPECT_TRUE(a.components().empty());
    // A frame ran in between, yet neither start nor update shows up: a component marked for
    // destruction gets on_destroy and nothing else.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.destroy"}));
}

TEST_F(ObjectTest, FindingTellsActiveFromInactive) {
    Scene& s = open([](Scene& s) {
        Object& board = s.create("board");
        Object& hidden = s.create("hidden", &board);
        s.create("piece", &hidden).set_tag("mal");
        Object& a = s.create("a", &board);
        a.set_tag("mal");
        s.create("b").set_tag("mal");
        s.create("a_copy");
        // Hides "piece" too, although its own active flag is untouched, because an inactive parent
        // makes its children inactive.
        hidden.set_active(false);
    });
    Object& board = *s.find("board");
    EXPECT_EQ(s.find("piece"), nullptr) << "inactive objects are not found in the scene";
    ASSERT_NE(board.find_child("hidden/piece"), nullptr) << "but are found by path";
    EXPECT_EQ(board.find_child("hidden/nothing"), nullptr);
    // Index 1, because the inactive "hidden" was created first and still counts as child 0.
    EXPECT_EQ(s.find("board/a"), board.child(1));
    EXPECT_EQ(board.child(5), nullptr);
    auto tagged = s.find_all_with_tag("mal");
    // Three objects carry the tag, but "piece" sits below an inactive parent and is left out.
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->name(), "a");
    EXPECT_EQ(tagged[1]->name(), "b");
    auto named = s.find_all_named_containing("a");
    ASSERT_EQ(named.size(), 3u);  // board, a, a_copy
    EXPECT_EQ(named[2]->name(), "a_copy");
    s.find("a")->set_active(false);
    EXPECT_EQ(s.find_with_tag("mal")->name(), "b");
}

TEST_F(ObjectTest, ComponentsAreFoundOnObjectsAndInChildren) {
    Scene& s = open([](Scene& s) {
        Object& root = s.create("root");
        // Comes before "on" among the children, so a search that failed to skip inactive objects
        // would return "off" first.
        Object& off = s.create("off", &root);
        off.add_component<Lifecycle>().label = "off";
        off.set_active(false);
        s.create("on", &root).add_component<Lifecycle>().label = "on";
    });
    Object& root = *s.find("root");
    EXPECT_EQ(root.get_component<Lifecycle>(), nullptr);
    EXPECT_EQ(root.get_component_in_children<Lifecycle>()->label, "on");
    EXPECT_EQ(root.get_components_in_children<Lifecycle>().size(), 1u);
    // Passing true takes in inactive children as well.
    EXPECT_EQ(root.get_components_in_children<Lifecycle>(true).size(), 2u);
    // The upward search begins at the object itself: "on" has the component and its parent "root"
    // has none.
    EXPECT_EQ(s.find("on")->get_component_in_parent<Lifecycle>()->label, "on");
}

TEST_F(ObjectTest, CloneCopiesChildrenAndFieldsUnderANewName) {
    Scene& s = open([](Scene& s) {
        Object& card = s.create("card");
        card.transform().set_local_position({1, 2, 3});
        card.add_component<Lifecycle>().setting = 4;
        s.create("face", &card).set_tag("face");
    });
    Object& copy = s.clone(*s.find("card"));
    EXPECT_EQ(copy.name(), "card(Clone)");
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.get_component<Lifecycle>()->setting, 4);
    ASSERT_NE(copy.find_child("face"), nullptr);
    EXPECT_EQ(copy.find_child("face")->tag(), "face");
    // One is the original's child and one the copy's, so the tag went along and the original kept
    // its own.
    EXPECT_EQ(s.find_all_with_tag("face").size(), 2u);
}

TEST_F(ObjectTest, TemplatesAreBuiltByPathAndMissingOnesAreReported) {
    also_register([](Catalog& c) {
        c.add_template("prefab/9/mal", [](Object& root) {
            root.add_component<Lifecycle>().setting = 9;
            root.scene().create("hat", &root);
        });
    });
    Scene& s = open([](Scene&) {});
    Object* mal = s.instantiate("prefab/9/mal", {5, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(mal, nullptr);
    // The object is named after the last part of the path: "prefab/9/mal" gives "mal".
    EXPECT_EQ(mal->name(), "mal");
    // The template's builder finishes before awake(), just as a scene's builder does, even though
    // the scene is already open.
    EXPECT_EQ(mal->get_component<Lifecycle>()->seen_in_awake, 9);
    EXPECT_EQ(mal->transform().position().x, 5);
    EXPECT_EQ(s.instantiate("prefab/9/none"), nullptr);
    EXPECT_TRUE(device().log().contains("prefab/9/none"));
}

TEST_F(ObjectTest, AFailingUpdateIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Behaviour<Faulty> {
        // Left unset on purpose: update() goes through an empty handle, which throws.
        Ref<Object> gone;
        void update() override { gone->set_active(false); }
    };
    Scene& s = open([&](Scene& s) {
        s.create("faulty").add_component<Faulty>();
        auto& l = s.create("after").add_component<Lifecycle>();
        l.trace = &trace;
        l.label = "after";
    });
    step();
    EXPECT_TRUE(device().log().contains("Faulty::update failed"));
    // "after" still got its update in the very frame in which "faulty" threw, so one exception
    // does not cut the frame short.
    EXPECT_EQ(trace.back(), "after.update@1");
    (void)s;
}

}  // namespace
