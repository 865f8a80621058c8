#include "engine/host/host.h"

#include <gtest/gtest.h>

namespace {

const std::string kActivity = "com/Vellumark/Carewynd/AppActivity";

TEST(HostBridge, TheActivityStandInRecordsBothAdvertisingCallsAndNothingElseIsFound) {
    engine::Host& host = engine::host();
    // This host is shared by the whole process, so calls recorded earlier must go first.
    host.clearCalls();
    std::vector<std::string> heard;
    host.setListener([&](const engine::HostCall& call) { heard.push_back(call.traceLine()); });

    // The signatures are in JNI form: "()V" takes nothing and returns nothing, "(I)V" takes an
    // int. A right name with another signature or another package is not found.
    const struct {
        std::string classPath, name, signature;
        bool found;
    } cases[] = {
        {kActivity, "cacheInterstitial", "()V", true},
        {kActivity, "showInterstitial", "()V", true},
        {kActivity, "showInterstitial", "(I)V", false},
        {kActivity, "showBanner", "()V", false},
        {"AppActivity", "cacheInterstitial", "()V", false},
        {"com/Vellumark/Other/AppActivity", "cacheInterstitial", "()V", false},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<bool>(host.findStaticMethod(c.classPath, c.name, c.signature)),
                  c.found)
            << c.classPath << " " << c.name << " " << c.signature;
        // Only the call leaves a record. Each found row is looked up and then called, yet the
        // expected list has one line for it.
        EXPECT_EQ(host.callStaticMethod(c.classPath, c.name, c.signature), c.found);
    }
    // The listener refers to a local vector and the host outlives this test, so it has to be taken
    // off here.
    host.setListener({});

    const std::vector<std::string> expected = {"host AppActivity cacheInterstitial",
                                               "host AppActivity showInterstitial"};
    EXPECT_EQ(host.traceLines(), expected);
    EXPECT_EQ(heard, expected);
    // The trace line shortens the class to its last part; the recorded call keeps the full path.
    EXPECT_EQ(host.calls()[0].classPath, kActivity);
    host.clearCalls();
}

TEST(HostBridge, AHostWithoutTheStandInFindsNothingAndRegisteredMethodsRun) {
    engine::Host host;
    EXPECT_FALSE(host.callStaticMethod(kActivity, "cacheInterstitial", "()V"));

    int runs = 0;
    host.registerStaticMethod("org/example/Ads", "show", "()V", [&] { ++runs; });
    const engine::HostMethod method = host.findStaticMethod("org/example/Ads", "show", "()V");
    // Calling an empty method would throw, so the test stops here if the lookup failed.
    ASSERT_TRUE(method);
    method();
    EXPECT_TRUE(host.callStaticMethod("org/example/Ads", "show", "()V"));
    // One run through the fetched method and one through callStaticMethod.
    EXPECT_EQ(runs, 2);
    // Methods themselves decide what to record; this one records nothing.
    EXPECT_TRUE(host.calls().empty());
}

TEST(HostWebAddress, OnlyHttpAndHttpsAddressesReachTheOpenerAndTheRecord) {
    engine::Host host;
    std::vector<std::string> opened;
    host.setUrlOpener([&](const std::string& url) { opened.push_back(url); });

    EXPECT_TRUE(host.openStorePage());
    EXPECT_TRUE(host.openUrl("http://example.org/a?b=1#c"));
    EXPECT_FALSE(host.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(host.openUrl("https://example.org/a b"));
    host.setStoreAddress("javascript:alert(1)");
    // An unfit store address shows up as a refusal when the page is opened, and a good one set
    // afterwards works again.
    EXPECT_FALSE(host.openStorePage());
    host.setStoreAddress("https://shop.example.net/maker");
    EXPECT_TRUE(host.openStorePage());

    const std::vector<std::string> expected = {"https://example.com/carewynd",
                                               "http://example.org/a?b=1#c",
                                               "https://shop.example.net/maker"};
    // The three refused requests appear in neither list.
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(host.traceLines(), (std::vector<std::string>{"url https://example.com/carewynd",
                                                           "url http://example.org/a?b=1#c",
                                                           "url https://shop.example.net/maker"}));
}

TEST(HostWebAddress, WithoutAnOpenerARequestIsOnlyRecorded) {
    engine::Host host;
    // The result tells that the address was accepted, not that anything was opened.
    EXPECT_TRUE(host.openStorePage());
    EXPECT_EQ(host.traceLines(), std::vector<std::string>{"url https://example.com/carewynd"});
}

}  // namespace
