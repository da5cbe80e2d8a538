#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/SDK.h"
#include "platform/core/SDKCore.h"

namespace Velmora {
namespace {

class SDKCoreTest : public testing::Test {
protected:
    void TearDown() override { SDKCore::UnitTestCleanup(); }
};

TEST_F(SDKCoreTest, GetterCreatesOnceAndKeepsIt) {
    Analytics& first = SDKCore::Analytics();
    EXPECT_EQ(&SDKCore::Analytics(), &first);
    EXPECT_EQ(&SDK::Analytics(), &first);
}

TEST_F(SDKCoreTest, FacadeSetterWritesTheLocatorField) {
    auto installed = std::make_unique<Analytics>();
    Analytics* const expected = installed.get();
    SDK::SetAnalytics(std::move(installed));
    EXPECT_EQ(&SDKCore::Analytics(), expected);
}

TEST_F(SDKCoreTest, InstallingNoneMakesTheNextReadCreateANewService) {
    SDKCore::Analytics().LastShownScreenName = "Game";
    SDKCore::SetAnalytics(nullptr);
    EXPECT_EQ(SDKCore::Analytics().LastShownScreenName, "App_Start");
}

TEST_F(SDKCoreTest, CleanupForgetsServicesAndTheInitializedFlag) {
    SDKCore::Analytics().LastShownScreenName = "Game";
    SDKCore::Settings().LocalFileEncryptionKey = "secret";
    SDKCore::SetInitialized(true);
    SDK::UnitTestCleanup();
    EXPECT_FALSE(SDK::Initialized());
    EXPECT_EQ(SDKCore::Analytics().LastShownScreenName, "App_Start");
    EXPECT_EQ(SDK::Settings().LocalFileEncryptionKey, "");
}

} // namespace
} // namespace Velmora
