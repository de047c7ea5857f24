#pragma once
// A player's click on a widget, as the tests of every scene make it.
#include <gtest/gtest.h>

#include "engine/core/device.hpp"
#include "engine/core/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace testing_support {

/// Queues a click on the middle of a shown widget, checking first that nothing covers it
/// there; the frames that follow see the press and the release.
inline void click_uncovered(engine::Device& device, engine::Object* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->active_in_hierarchy()) << o->name() << " is hidden";
    glm::vec2 at = o->get_component<engine::ui::RectTransform>()->screen_position();
    engine::Object* hit = device.system<engine::ui::UiSystem>()->widget_at(device.scene(), at);
    ASSERT_NE(hit, nullptr) << "nothing to press at " << o->name();
    ASSERT_EQ(engine::ui::pointer_receiver(*hit), o)
        << o->name() << " is covered by " << engine::ui::pointer_receiver(*hit)->name();
    device.input().click(at);
}

}  // namespace testing_support
