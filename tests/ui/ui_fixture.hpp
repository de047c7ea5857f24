#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/device_fixture.hpp"

namespace ui_testing {

using engine::InputEvent;

/// Writes every pointer event its object receives into a shared log as "down name" and so on.
struct PointerLog : engine::Behaviour<PointerLog> {
    explicit PointerLog(std::vector<std::string>* log = nullptr) : log(log) {}
    std::vector<std::string>* log;
    void on_pointer_down(const engine::PointerEvent&) override { note("down"); }
    void on_pointer_up(const engine::PointerEvent&) override { note("up"); }
    void on_pointer_click(const engine::PointerEvent&) override { note("click"); }
    void note(const char* what) { log->push_back(std::string(what) + " " + object().name()); }
};

/// A headless device with the interface system and a scene built by the test.
class UiTest : public testing_support::DeviceTest {
  protected:
    engine::Scene& open_ui(std::function<void(engine::Scene&)> build) {
        engine::Scene& s = open(std::move(build));
        ui_ = static_cast<engine::ui::UiSystem*>(
            &device().add_system(std::make_unique<engine::ui::UiSystem>()));
        return s;
    }
    engine::ui::UiSystem& ui() { return *ui_; }
    engine::Input& in() { return device().input(); }

    void mouse(InputEvent::Type type, glm::vec2 at) {
        in().push({type, engine::Key::None, 0, 0, at, {}});
    }
    void finger(InputEvent::Type type, int id, glm::vec2 at) {
        in().push({type, engine::Key::None, 0, id, at, {}});
    }
    /// A full click: press and release on the next two frames.
    void click(glm::vec2 at) {
        in().click(at);
        step(2);
    }
    engine::Object& find(const char* name) { return *device().scene().find(name); }

    std::vector<std::string> log_;
    engine::ui::UiSystem* ui_ = nullptr;
};

}  // namespace ui_testing
