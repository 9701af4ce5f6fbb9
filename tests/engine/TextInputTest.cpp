#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TextInput.h"

using namespace engine;

namespace {

// Records what the text input hands it.
class RecordingClient : public TextInput::Client {
public:
    void insertText(const std::string& utf8) override { events.push_back("text:" + utf8); }
    void deleteBackward() override { events.push_back("backspace"); }
    void submit() override { events.push_back("submit"); }
    void didDetach() override { events.push_back("detached"); }
    std::vector<std::string> events;
};

}  // namespace

TEST(TextInputTest, FocusMovesBetweenClientsAndDrivesThePlatformHook) {
    TextInput* input = TextInput::getInstance();
    std::vector<bool> hook;
    input->setActivationHook([&](bool active) { hook.push_back(active); });
    RecordingClient a, b;

    input->feedText("x");  // no client: dropped
    EXPECT_FALSE(input->feedKey(TextInput::Key::Backspace));
    input->attach(&a);
    input->feedText("1");
    EXPECT_TRUE(input->feedKey(TextInput::Key::Backspace));
    input->attach(&b);  // a loses focus, text entry stays on
    input->feedText("2");
    input->detach(&a);                                   // not focused: nothing
    EXPECT_TRUE(input->feedKey(TextInput::Key::Enter));  // b is done and detached
    EXPECT_FALSE(input->isActive());
    input->feedText("3");

    EXPECT_EQ(a.events, (std::vector<std::string>{"text:1", "backspace", "detached"}));
    EXPECT_EQ(b.events, (std::vector<std::string>{"text:2", "submit", "detached"}));
    EXPECT_EQ(hook, (std::vector<bool>{true, false}));
    TextInput::destroyInstance();
}

TEST(TextInputTest, PasteHandsTheClipboardToTheClientWithFocusOnly) {
    TextInput* input = TextInput::getInstance();
    std::string clipboard = "138 0013 8000";
    RecordingClient client;

    input->setClipboardReader([&] { return clipboard; });
    EXPECT_FALSE(input->feedKey(TextInput::Key::Paste));  // nobody has focus: nothing read
    input->attach(&client);
    EXPECT_TRUE(input->feedKey(TextInput::Key::Paste));
    clipboard.clear();
    EXPECT_TRUE(input->feedKey(TextInput::Key::Paste));  // an empty clipboard hands nothing
    input->setClipboardReader(nullptr);
    EXPECT_TRUE(input->feedKey(TextInput::Key::Paste));  // no reader: the same
    EXPECT_TRUE(input->isActive());                      // a paste does not end the editing

    EXPECT_EQ(client.events, (std::vector<std::string>{"text:138 0013 8000"}));
    TextInput::destroyInstance();
}
