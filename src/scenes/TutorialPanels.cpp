/*
 * Turns a scene's tutorial table into hidden panels and a controller that holds their step data.
 * buildTutorialPanels adds the controller, then walks the table: buildPanel draws a shade, a card
 * sized to its wrapped text and a button that reports to the controller, while the step's data
 * goes into the controller's lists. checkTutorialLinks walks the same table again and asks the
 * controller what each step lacks, so it has to run after the controller's links are set.
 */
#include "scenes/TutorialPanels.hpp"

#include <map>
#include <sstream>
#include <utility>

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "ui/TutorialTables.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

// Breaks a text into lines of at most `width` characters at blanks; '\n' in the text is kept.
std::string wrapped(const std::string& text, size_t width) {
    // Words are packed greedily and runs of blanks shrink to one space. With width 10, "one two
    // three" gives "one two" (7 characters); then 7 + 1 + 5 = 13 exceeds 10, so "three" starts a
    // new line. A word longer than the width is not split but gets a line to itself.
    std::string out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        // The break goes in front of a paragraph, so blank lines inside the text survive while a
        // final '\n' adds no line.
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word;
        size_t lineLength = 0;
        while (words >> word) {
            if (lineLength > 0 && lineLength + 1 + word.size() > width) {
                out += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            out += word;
            lineLength += word.size();
        }
    }
    return out;
}

// The same texts are wrapped at every build of a scene: each once per run.
const std::string& wrappedOnce(const std::string& text, size_t width) {
    // Callers may keep the returned reference: a std::map does not move its entries on insertion,
    // and nothing here erases them.
    static std::map<std::pair<size_t, std::string>, std::string, std::less<>> made;
    auto key = std::make_pair(width, text);
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(std::move(key), wrapped(text, width)).first;
    return it->second;
}

size_t lineCount(const std::string& text) {
    // Starts at 1, so an empty text still takes the height of one line.
    size_t n = 1;
    for (char c : text) n += c == '\n';
    return n;
}

// The panels' look, read once by the run's asset loader.
struct PanelLook {
    float shadeOpacity, lineSpacing, cardWidth, textWidth;
    size_t lineLength;
    Vec2 titleSize;

    static PanelLook read(const AssetFile& f) {
        PanelLook l;
        l.shadeOpacity = static_cast<float>(f.numberWithin("panelLayout.shadeOpacity", 0, 1, "a share from 0 to 1"));
        l.lineLength = static_cast<size_t>(f.atLeastOne("panelLayout.lineLength"));
        l.lineSpacing = f.positive("panelLayout.lineSpacing");
        l.cardWidth = f.positive("panelLayout.tutorialCard.width");
        l.titleSize = f.size("panelLayout.tutorialTitle.size");
        l.textWidth = f.positive("panelLayout.tutorialText.width");
        return l;
    }
};

void buildPanel(GameObject& panel, const TutorialPanelSpec& spec, UIController_Tutorial& tutorial) {
    const Style& st = Style::get();
    const PanelLook& look = AssetLoader::current().view<PanelLook>("tutorial.json", PanelLook::read);
    // A light shade: the game stays visible, and nothing under the panel takes a press.
    Color shade = st.shade;
    // The share scales the style's own alpha instead of replacing it: 0.8 at a share of 0.5 gives
    // 0.4.
    shade.a *= look.shadeOpacity;
    kit::sprite(panel, "tutorialShade", {0, 0}, Canvas::referenceSize(), shade, Sprite::Shape::Rect).raycastTarget =
        true;

    const std::string& body = wrappedOnce(spec.text, look.lineLength);
    const float lineHeight = st.normal * look.lineSpacing;
    const float textHeight = lineHeight * static_cast<float>(lineCount(body));
    // The constants here and the offsets below belong together. With 120 of text and a button
    // height of 100 the card is 460 high and top is 230: the text spans 90 to -30, the button -90
    // to -190, which leaves 60 between them and 40 under the button.
    const Vec2 cardSize{look.cardWidth, 120 + textHeight + 60 + st.buttonHeight + 60};
    Sprite& card = kit::sprite(panel, "tutorialCard", spec.position, cardSize, st.panel);
    card.raycastTarget = true;
    const float top = cardSize.y / 2;
    kit::label(card.gameObject(), "tutorialTitle", {0, top - 80}, look.titleSize, spec.title, st.large, st.accent,
               Label::Align::Center, true);
    kit::label(card.gameObject(), "tutorialText", {0, top - 140 - textHeight / 2}, {look.textWidth, textHeight}, body,
               st.normal, st.text);
    // Copied out of the spec so that the press handler holds the value itself; the controller is
    // held by reference and must outlive the button.
    const TutorialButton button = spec.button;
    const Color color = button == TutorialButton::next ? st.button : st.buttonGood;
    kit::button(card.gameObject(), nameOf(button), {0, -top + 40 + st.buttonHeight / 2}, st.panelButtonSize,
                spec.caption, color, [&tutorial, button] { tutorial.press(button); });
}

}  // namespace

UIController_Tutorial& buildTutorialPanels(GameObject& controllers, GameObject& parent, const std::string& sceneName) {
    auto& tutorial = controllers.addComponent<UIController_Tutorial>();
    const TutorialTable* table = TutorialTables::get().forScene(sceneName);
    if (!table) return tutorial;
    tutorial.initialTutorialFinishMilestone = table->initialTutorialFinishMilestone;
    for (const TutorialPanelSpec& spec : table->panels) {
        GameObject* panel = nullptr;
        if (!spec.empty) {
            panel = &kit::group(parent, spec.objectName());
            buildPanel(*panel, spec, tutorial);
            panel->setActive(false);
        }
        // The six lists run in parallel: entry i of each describes step i of the table. An empty
        // step still pushes a null panel, because skipping it would shift the steps after it.
        tutorial.tutorialPanels.push_back(panel);
        tutorial.stepIDs.push_back(spec.stepID);
        tutorial.isFinishTutorial.push_back(spec.isFinishTutorial);
        tutorial.tutorialPanelRequirements.push_back(spec.requirement);
        tutorial.panelShowFunctions.push_back(spec.action);
        tutorial.hideAllOtherUIs.push_back(spec.hideAllOtherUIs);
    }
    return tutorial;
}

void checkTutorialLinks(const UIController_Tutorial& tutorial, const std::string& sceneName) {
    checkTutorialLinks(tutorial, TutorialTables::get(), sceneName);
}

void checkTutorialLinks(const UIController_Tutorial& tutorial, const TutorialTables& tables, const std::string& sceneName) {
    const TutorialTable* table = tables.forScene(sceneName);
    if (!table) return;
    for (size_t i = 0; i < table->panels.size(); ++i) {
        const TutorialPanelSpec& p = table->panels[i];
        if (p.empty) continue;
        // The index counts empty panels too, so the key in the message matches the panel's
        // position in the table.
        const std::string key = "scenes." + sceneName + ".panels." + std::to_string(i);
        auto fail = [&](const std::string& field, const char* what, const std::string& missing, const char* name) {
            throw AssetError("assets/" + tables.fileName + ": key '" + key + "." + field + "': expected " + what +
                             " of scene " + sceneName + ", got '" + name + "', which needs " + missing +
                             " (not in this scene)");
        };
        // A non-empty answer names what is missing. fail throws, so the first gap in the order
        // condition, action, button is the one reported.
        if (auto m = tutorial.missingLinkFor(p.requirement); !m.empty()) fail("requires", "a condition", m, nameOf(p.requirement));
        if (auto m = tutorial.missingLinkFor(p.action); !m.empty()) fail("action", "an action", m, nameOf(p.action));
        if (auto m = tutorial.missingLinkFor(p.button); !m.empty()) fail("button", "a button", m, nameOf(p.button));
    }
}
