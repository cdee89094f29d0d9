/*
 * Stateless helpers for several unrelated jobs: clock readings, short texts for times and numbers,
 * child objects and column heights, data files and screen-dependent values. The clock functions
 * share one zone offset, so local and UTC values convert back and forth consistently. LoadAsText
 * builds on GetDocumentPath to let a file beside the save take precedence over the bundled
 * resource.
 */
#include "game/core/Tools.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/device/Screen.h"
#include "engine/text/NumberFormat.h"
#include "game/core/L.h"

engine::DateTime Tools::Now() {
    return engine::Clocks::TrustedUtcNow().ToLocalTime(engine::Clocks::zoneOffsetSeconds());
}

int Tools::GetTimeStamp() {
    // Undoes the local shift made by Now. Ticks count from year 1, so the whole seconds less the
    // 1970 constant are Unix seconds.
    auto utc = Now().ToUniversalTime(engine::Clocks::zoneOffsetSeconds());
    return static_cast<int>(utc.Ticks() / TICK_TO_SECOND - STAMP_1970_1_1);
}

std::int64_t Tools::ConvertDateTimeInt(engine::DateTime time) {
    // The epoch is shifted to local time to match the argument; passing a UTC time would put the
    // result off by the zone offset.
    auto start = engine::DateTime(1970, 1, 1, engine::DateTimeKind::Utc)
                     .ToLocalTime(engine::Clocks::zoneOffsetSeconds());
    return (time - start).Ticks() / engine::TimeSpan::TicksPerSecond;
}

std::string Tools::getTimeStr(engine::TimeSpan t) {
    const int days = t.Days(), hours = t.Hours(), minutes = t.Minutes();
    std::string text;
    if (days > 0) text += std::to_string(days) + L::s("d") + " ";
    if (hours > 0) text += std::to_string(hours) + L::s("h") + " ";
    if (days == 0 && minutes > 0) text += std::to_string(minutes) + L::s("m");
    if (hours == 0 && minutes > 0) text += " ";
    // Seconds appear only under an hour, and minutes only under a day, so the text keeps to the
    // largest units.
    if (hours != 0 || days != 0) return text;
    return text + std::to_string(t.Seconds()) + L::s("s");
}

std::string Tools::getTimeStr(int t) {
    std::string text;
    // Minutes are the largest unit here: 185 gives "3m 5s" and 3600 gives "60m 0s".
    if (t >= 60) text = std::to_string(t / 60) + L::s("m") + " ";
    return text + std::to_string(t % 60) + L::s("s");
}

std::string Tools::getNumberString(int number) {
    struct Step {
        int above;
        float divisor;
        const char* format;
        const char* suffix;
    };
    // Ordered from the largest down, because the first step passed wins. The comparison is strict:
    // 1,000 stays "1000", while 10,000 falls to the 1,000 step and reads "10.00K". Negative
    // numbers pass no step and print as plain digits.
    static constexpr Step steps[] = {
        {100'000'000, 1'000'000.0f, "N0", "M"}, {10'000'000, 1'000'000.0f, "N1", "M"},
        {1'000'000, 1'000'000.0f, "N2", "M"},   {100'000, 1'000.0f, "N0", "K"},
        {10'000, 1'000.0f, "N1", "K"},          {1'000, 1'000.0f, "N2", "K"},
    };
    for (const auto& step : steps)
        if (number > step.above)
            return engine::ToText(static_cast<float>(number) / step.divisor, step.format) + step.suffix;
    return std::to_string(number);
}

// The # placeholders print no digit for zero, so zero is handled apart.
std::string Tools::getToString(double number) { return number == 0 ? "0" : engine::ToText(number, "#,##"); }

std::string Tools::getToString(int number) { return number == 0 ? "0" : engine::ToText(number, "#,##"); }

void Tools::enableGO(engine::Transform* t, int id) {
    if (!t) return;
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(i == id);
}

engine::Transform* Tools::getCell(engine::Transform* group, int id, engine::GameObject* cellTemplate) {
    if (!group || id < 0) return nullptr;
    engine::Transform* cell = nullptr;
    if (id < group->childCount()) {
        cell = group->GetChild(id);
    } else {
        const engine::GameObject* source = cellTemplate;
        // A single copy is made however far id lies past the end: with 3 children, id 5 still adds
        // just one. Ask for cells in rising order to keep ids and indexes equal.
        if (!source && group->childCount() > 0) source = group->GetChild(0)->gameObject();
        if (!source) {
            engine::Log::Error("cell: nothing to copy under " + group->gameObject()->name());
            return nullptr;
        }
        cell = &engine::Instantiate(source, group->gameObject())->transform();
        cell->localScale = {1, 1, 1};
    }
    engine::Log::Info("cell: " + std::to_string(cell->GetSiblingIndex()));
    return cell;
}

void Tools::changeVerticalContentHeight(engine::GameObject* container, float extra) {
    if (!container) return;
    const auto* column = container->GetComponent<engine::VerticalLayoutGroup>();
    const float spacing = column ? column->spacing : 0;
    // Spacing is counted after the last child too: children of 100 and 50 with spacing 10 and
    // extra 20 give 20 + 110 + 60 = 190.
    float height = extra;
    for (const auto& child : container->children())
        if (child->activeSelf() && !child->GetComponent<engine::LayoutElement>())
            height += child->transform().sizeDelta.y + spacing;
    container->transform().sizeDelta.y = height;
}

void Tools::removeChildsInParent(engine::Transform* parent) {
    if (!parent) return;
    // Walking forward works because destruction waits for the end of the frame; if children left
    // at once, the shifting indexes would skip every second one.
    for (int i = 0; i < parent->childCount(); ++i) engine::Destroy(parent->GetChild(i)->gameObject());
}

// The same sum as the GameObject overload, so a change to the rule belongs in both.
void Tools::changeVerticalContentHeight(engine::Transform* container, float extra) {
    if (!container) return;
    engine::GameObject* go = container->gameObject();
    const auto* column = go->GetComponent<engine::VerticalLayoutGroup>();
    const float spacing = column ? column->spacing : 0;
    float height = extra;
    for (const auto& child : go->children()) {
        if (!child->activeSelf() || child->GetComponent<engine::LayoutElement>()) continue;
        height += child->transform().sizeDelta.y + spacing;
    }
    container->sizeDelta.y = height;
}

std::string Tools::LoadAsText(std::string_view sheetName, std::string_view format) {
    namespace fs = std::filesystem;
    const std::string document = GetDocumentPath();
    if (!document.empty()) {
        const fs::path file = document + "gamedata/" + std::string(sheetName) + "." + std::string(format);
        // With an error code, a failing file query reads as "no file" instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            if (in) {
                // An existing but empty file returns "" here; only a file that cannot be opened
                // falls through to the resource.
                text << in.rdbuf();
                return text.str();
            }
            engine::Log::Warning("cannot read " + file.string());
        }
    }
    auto resource = engine::Resources::Load<engine::TextAsset>(sheetName);
    return resource ? resource->text : "";
}

std::string Tools::GetDocumentPath() {
    const std::string& save = engine::App::current().options().savePath;
    if (save.empty()) return "";
    // "data/save.dat" gives "data/", and a bare "save.dat" gives "./", so callers can append a
    // relative path directly.
    std::string folder = std::filesystem::path(save).parent_path().string();
    return folder.empty() ? "./" : folder + "/";
}

float Tools::getNumberDependingOnScreenSize(float numberForIPhoneX, float numberForIPad) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const bool portrait = height > width;
    const float anchor = portrait ? 0.46182f : 2.16533f;
    const float span = portrait ? -0.28818f : 0.832f;
    const float ratio = width / height;
    // A straight line through two aspect ratios. In portrait, 0.46182 yields the phone value and
    // 0.46182 + 0.28818 = 0.75 the tablet value; in landscape they are 2.16533 and about 1.3333.
    // With 100 and 60, a portrait ratio of 0.75 gives 60. Nothing is clamped, so ratios outside
    // that range go beyond the two values.
    const float k = (numberForIPhoneX - numberForIPad) / span;
    return numberForIPhoneX - anchor * k + k * ratio;
}
