// The menu's two links: the address a deployment sets, else the page shipped with the game, which
// exists in the cooked asset folder; never a placeholder address.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "game/Config/GlobalConfig.h"
#include "play/PlayFixture.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class MenuLinksTest : public PlayFixture {
protected:
    MenuLinksTest() : savedRoot_(engine::BuiltinResources::Root()) {
        engine::BuiltinResources::SetRoot(std::string(TANDLE_BINARY_DIR) + "/assets/Resources");
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Frames(1);  // the menu's buttons start listening
    }
    ~MenuLinksTest() override {
        engine::Application::SetUrlOpener(nullptr);
        engine::BuiltinResources::SetRoot(savedRoot_);
        engine::Settings::Clear();
    }
    void Press(const char* button) {
        engine::GameObject::Find(std::string("Canvas/SafeArea/Menu/Links/") + button)->GetComponent<engine::Button>()->OnClick.Invoke();
    }
    // The shipped page a file:// address names, read from the asset folder.
    static std::string PageText(const std::string& url) {
        std::ifstream in(url.substr(std::string("file://").size()));
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<std::string> opened;

private:
    std::string savedRoot_;
};

TEST_F(MenuLinksTest, EachLinkOpensItsSettingElseItsShippedPage) {
    struct Case {
        const char* button;
        const char* setting;  // as `--set` gives it, or nullptr for none
        const char* opens;    // the address, or the start of the shipped page's own text it must hold
        bool page;
    };
    const Case cases[] = {
        {"QuestionButton", nullptr, "这个版本没有设置问卷", true},
        {"ContributeButton", nullptr, "tandle-cook preview", true},
        {"QuestionButton", "links.question=https://survey.test/tandle", "https://survey.test/tandle", false},
        {"ContributeButton", "links.contribute=https://levels.test/send", "https://levels.test/send", false},
        {"ContributeButton", "links.contribute=javascript:alert(1)", "tandle-cook check", true},  // refused: the page instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::string(" ") + (c.setting ? c.setting : "(not set)"));
        engine::Settings::Clear();
        std::string error;
        if (c.setting) {
            ASSERT_TRUE(engine::Settings::Override(c.setting, error)) << error;
        }
        opened.clear();
        Press(c.button);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_THAT(opened[0], Not(HasSubstr("example.com")));
        if (c.page) {
            EXPECT_EQ(opened[0].rfind("file:///", 0), 0u) << opened[0];
            EXPECT_THAT(PageText(opened[0]), HasSubstr(c.opens));
        } else {
            EXPECT_EQ(opened[0], c.opens);
        }
    }
}

}  // namespace
}  // namespace game
