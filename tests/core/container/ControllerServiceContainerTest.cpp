/*
 * Checks a container that owns controllers and finds them by class, using the class name without
 * its namespace as the key. The tests register empty controller classes with Reg and look them up
 * with Get. Two of these classes are both called MainController but live in different namespaces,
 * which shows what happens when keys collide.
 */
#include "core/container/ControllerServiceContainer.h"

#include <gtest/gtest.h>

namespace {

class StageController final : public AOT::Core::IController {};
class MainController final : public AOT::Core::IController {};

namespace other {
class MainController final : public AOT::Core::IController {};
} // namespace other

} // namespace

namespace AOT::Core {
namespace {

TEST(ControllerServiceContainer, RegisteredControllerIsFoundByClassEveryTime) {
    ControllerServiceContainer container;
    auto stage = std::make_unique<StageController>();
    // Read before the move, because the unique pointer is null once the container owns the
    // controller.
    StageController* registered = stage.get();
    container.Reg(std::move(stage));
    container.Reg(std::make_unique<MainController>());
    EXPECT_EQ(container.Get<StageController>(), registered);
    EXPECT_EQ(container.Get<StageController>(), registered);
    EXPECT_NE(container.Get<MainController>(), nullptr);
}

TEST(ControllerServiceContainer, UnregisteredClassThrowsWithItsName) {
    ControllerServiceContainer container;
    container.Reg(std::make_unique<MainController>());
    try {
        container.Get<StageController>();
        FAIL() << "expected NotImplementedError";
    } catch (const NotImplementedError& error) {
        EXPECT_STREQ(error.what(), "StageController hasn't register!");
    }
}

TEST(ControllerServiceContainer, ClassIsKnownByItsShortNameAndRegisteredOnce) {
    // Dropping the namespace gives both MainController classes one key, so a lookup can find an
    // entry of the wrong class; Get then returns null instead of throwing as it does for an absent
    // name.
    EXPECT_EQ(ControllerServiceContainer::ClassName<other::MainController>(), "MainController");
    ControllerServiceContainer container;
    container.Reg(std::make_unique<MainController>());
    EXPECT_THROW(container.Reg(std::make_unique<MainController>()), std::invalid_argument);
    // Same short name, another class: the entry exists but is not that class.
    EXPECT_EQ(container.Get<other::MainController>(), nullptr);
    // Registered through the interface, the entry still takes the actual class's name.
    container.Reg(std::unique_ptr<IController>(std::make_unique<StageController>()));
    EXPECT_NE(container.Get<StageController>(), nullptr);
}

} // namespace
} // namespace AOT::Core
