/*
 * Checks how the application object starts and stops. A port setting becomes a port through its
 * leading digits. InitInstance takes its values from the machine-wide System section, with
 * defaults when that section is absent or empty. ExitInstance releases the shared module lock and
 * closes the dialogs. Registry text is imported with test_support::ImportRegText before
 * InitInstance runs, because InitInstance reads the settings then. values() is read after
 * InitInstance and again after ExitInstance.
 */
#include "skyplate/skyplate_app.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

// Parsing stops at the first non-digit, so "8080x" gives 8080. "x8080" and " 8080" have no leading
// digit and give 0. "65536" and the twenty-digit text are out of uint16_t range and give 0 rather
// than a wrapped value. "007" gives 7, so leading zeros are plain decimal.
TEST(SkyplateAppTest, PortIsTheLeadingDigitsOfTheSetting) {
  const struct {
    const char* text;
    uint16_t port;
  } cases[] = {
      {"80", 80}, {"8080", 8080}, {"8080x", 8080},  {"x8080", 0}, {" 8080", 0},
      {"-1", 0},  {"", 0},        {"65535", 65535}, {"65536", 0}, {"99999999999999999999", 0},
      {"007", 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(skyplate::ParseServicePort(c.text), c.port) << c.text;
  }
}

TEST(SkyplateAppTest, WithoutSystemSettingsInitialisationUsesTheBuiltInService) {
  CSkyplateApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.AppName(), "AerolithMapInfo");
  EXPECT_EQ(app.RegistryKey(), "Quillmark");
  const skyplate::ModuleValues& values = app.values();
  EXPECT_EQ(values.map_service_host_setting, "imagery.skyplate.localhost");
  // With no setting, the host in use starts as the built-in host, the same value as the setting.
  EXPECT_EQ(values.current_map_service_host, "imagery.skyplate.localhost");
  EXPECT_EQ(values.map_service_port, 80);
  EXPECT_EQ(values.map_request_prefix, "ogcmap.ashx?version=1.1.1&request=GetMap");
  ASSERT_FALSE(values.module_directory.empty());
  // The module directory carries its trailing separator.
  EXPECT_EQ(values.module_directory.back(), '/');
  ASSERT_NE(values.module_lock, nullptr);
  // A worker that outlives the exit keeps the lock and finds every dialog closed.
  const std::shared_ptr<skyplate::ModuleLock> kept_by_a_worker = values.module_lock;
  // Resetting the counter to 0 makes the later expectation of 1 count exactly the one close done
  // by ExitInstance.
  kept_by_a_worker->about_closed = 0;
  app.ExitInstance();
  // ExitInstance drops the application's reference. The copy above keeps the lock object alive so
  // its counters can still be read.
  EXPECT_EQ(app.values().module_lock, nullptr);
  EXPECT_EQ(kept_by_a_worker->about_closed, 1);
  EXPECT_EQ(kept_by_a_worker->purchase_dialog_closed, 1);
}

TEST(SkyplateAppTest, InitialisationReadsTheMachineWideSystemSection) {
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
      "\"TerraServerHTTP\"=\"maps.example\"\n"
      "\"TerraServerHTTPPort\"=\"8080x\"\n"
      "\"TerraServerRequest\"=\"wms?request=GetMap\"\n");
  CSkyplateApp app;
  app.InitInstance();
  EXPECT_EQ(app.values().map_service_host_setting, "maps.example");
  // The port setting follows the ParseServicePort rule: "8080x" reads as 8080.
  EXPECT_EQ(app.values().map_service_port, 8080);
  EXPECT_EQ(app.values().map_request_prefix, "wms?request=GetMap");
  // The first request still goes to the built-in host; rotation brings in the setting.
  EXPECT_EQ(app.values().current_map_service_host, "imagery.skyplate.localhost");
}

// Empty host and request texts count as unset and keep the defaults. The port gets no default:
// "http" has no leading digit, so the port is 0, not 80.
TEST(SkyplateAppTest, EmptySettingsFallBackToDefaultsAndAPortWithoutDigitsIsZero) {
  test_support::ImportRegText(
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark\\AerolithMapInfo\\System]\n"
      "\"TerraServerHTTP\"=\"\"\n"
      "\"TerraServerHTTPPort\"=\"http\"\n"
      "\"TerraServerRequest\"=\"\"\n");
  CSkyplateApp app;
  app.InitInstance();
  EXPECT_EQ(app.values().map_service_host_setting, "imagery.skyplate.localhost");
  EXPECT_EQ(app.values().map_service_port, 0);
  EXPECT_EQ(app.values().map_request_prefix, "ogcmap.ashx?version=1.1.1&request=GetMap");
}

}  // namespace
