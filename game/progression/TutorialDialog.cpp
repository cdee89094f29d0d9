/*
 * Reads one dialog line from its JSON asset, where the previous line and the task are references
 * to other assets, and turns a speaker into a text key.
 */
#include "game/progression/TutorialDialog.h"

#include "game/progression/Task.h"

void TutorialDialog::fromJson(TutorialDialog& d, const nlohmann::json& j, engine::DataAssetReader& in) {
    in.field(j, "id", d.id);
    in.field(j, "name", d.name);
    in.field(j, "desc", d.desc);
    in.field(j, "delayBefore", d.delayBefore);
    in.field(j, "characterImage", d.characterImage);
    d.dialog = in.ref<TutorialDialog>(j, "dialog");
    d.task = in.ref<Task>(j, "task");
}

std::string speakerKey(TutorialPopupName name) { return engine::DataAssetEnum<TutorialPopupName>::text(name); }
