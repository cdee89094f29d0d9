/*
 * Lists the host types that scripts can name and hands them to a script engine. Each entry pairs a
 * type descriptor with a function that builds its member table, or with null where scripts get no
 * members. One builder puts the list together in sections, with the toolkit's types appended last,
 * and the result is kept for the life of the program. Registering walks this shared list in order
 * and passes the table functions on without calling them, then adds one more type that has no
 * place in the list.
 */
#include "game/scripting/AutoStaticCodeRegister.h"

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/Toggle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/storage/Prefs.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/EventContext.h"
#include "engine/toolkit/EventListener.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GImage.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/GLoader3D.h"
#include "engine/toolkit/GObject.h"
#include "engine/toolkit/GProgressBar.h"
#include "engine/toolkit/GRichTextField.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/GTextField.h"
#include "engine/toolkit/GTextInput.h"
#include "engine/toolkit/PackageItem.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/StageCamera.h"
#include "engine/toolkit/Timers.h"
#include "engine/toolkit/Transition.h"
#include "engine/toolkit/UIObjectFactory.h"
#include "engine/toolkit/UIPackage.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/Debuger.h"
#include "game/core/InitData.h"
#include "game/core/L.h"
#include "game/core/ZQ/FGUILoader.h"
#include "game/core/ZQ/TsResLoader.h"
#include "game/minigames/ADPlay_3.h"
#include "game/minigames/ADPlay_3_2.h"
#include "game/progression/DailyTask.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/scripting/Wrappers.h"
#include "game/ui/UILayerManager.h"

namespace {

using engine::script::hostType;
using engine::script::ListWrap;
using engine::script::MapWrap;
using Entry = AutoStaticCodeRegister::Entry;

// A type with no class of ours behind it: its name holds its place, and scripts see no members.
Entry named(const char* fullName) {
    // With no C++ type as a template argument, the descriptor is made from the name alone. The
    // null stands where a bound type has its table function.
    return {hostType(fullName), nullptr};
}
// A type of ours that scripts only pass around.
template <class T, class Base = void>
Entry opaque(const char* fullName) {
    // Unlike a bare name, this descriptor is tied to the class T, but its table function is null
    // too. To give such a type members, write its entry with a wrapper's GetRegisterInfo in place
    // of the null. Base stays void for a type that is listed without a base.
    return {hostType<T, Base>(fullName), nullptr};
}

// The toolkit's types (positions 67 to 232): those our toolkit has are bound to it, the others only
// hold their names.
void addToolkit(std::vector<Entry>& list) {
    // The names are written without their prefix, which the loop below adds. There are 34 of them,
    // so they fill positions 67 to 100 and the stage comes at 101.
    const std::vector<const char*> before = {
        // blend modes, capture camera, containers, display objects, their information and wrappers
        "BlendMode", "CaptureCamera", "Container", "DisplayObject", "DisplayObjectInfo", "GoWrapper",
        // hit testing
        "HitTest", "HitTestContext", "HitTestMode", "ColliderHitTest", "MeshColliderHitTest", "PixelHitTest",
        "PixelHitTestData", "RectHitTest",
        // images and materials
        "Image", "MaterialManager",
        // meshes
        "MeshFactory", "VertexBuffer", "CompositeMesh", "EllipseMesh", "FillMesh", "LineMesh", "PlaneMesh",
        "PolygonMesh", "RectMesh", "RegularPolygonMesh", "RoundedRectMesh", "StraightLineMesh",
        // movie clips, graphics, audio clips, textures, shader configuration, shapes
        "MovieClip", "Graphics", "ToolkitAudioClip", "ToolkitTexture", "ShaderConfig", "Shape"};
    // The joined string is a temporary that lives to the end of this statement: its pointer is
    // good during the call that makes the descriptor, not after it.
    for (const char* n : before) list.push_back(named((std::string("engine.toolkit.") + n).c_str()));

    // the stage and its camera, engine and statistics
    list.push_back(
        {hostType<engine::Stage>("engine.toolkit.Stage"), &engine_toolkit_Stage_Wrap::GetRegisterInfo});
    list.push_back(opaque<engine::StageCamera>("engine.toolkit.StageCamera"));
    list.push_back(named("engine.toolkit.StageEngine"));
    list.push_back(named("engine.toolkit.Stats"));

    // Fourteen names, positions 105 to 118. TextField and RichTextField here are bare names;
    // GTextField and GRichTextField, further down, are separate entries tied to C++ classes.
    const std::vector<const char*> text = {// text and fonts
                                           "BaseFont",    "BitmapFont",     "DynamicFont",   "Emoji",
                                           "FontManager", "InputTextField", "RichTextField", "SelectionShape",
                                           "TextField",   "TextFormat",     "TypingEffect",  "TextLine",
                                           "TextOutline", "GlyphInfo"};
    for (const char* n : text) list.push_back(named((std::string("engine.toolkit.") + n).c_str()));

    // events and input
    list.push_back(opaque<engine::EventContext>("engine.toolkit.EventContext"));
    // A bare name between two types tied to classes. It is pushed on its own to keep its position,
    // which one loop over all the bare names would lose.
    list.push_back(named("engine.toolkit.EventDispatcher"));
    list.push_back(opaque<engine::EventListener>("engine.toolkit.EventListener"));
    // One loop can cover several groups because no type tied to a class comes between them: 21
    // names, positions 122 to 142.
    for (const char* n : {"InputEvent", "KeyboardInput", "TouchInput",
                          // filters
                          "BlurFilter", "ColorFilter", "Filter",
                          // gestures
                          "LongPressGesture", "PinchGesture", "RotationGesture", "SwipeGesture",
                          // tweens and paths
                          "GPath", "GPathPoint", "GTween", "GTweener", "EaseManager", "EaseType",
                          "TweenValue", "TweenPropType",
                          // controller actions and controllers
                          "ControllerAction", "ChangePageAction", "PlayTransitionAction"})
        list.push_back(named((std::string("engine.toolkit.") + n).c_str()));
    // This is the toolkit's Controller, at position 143; it has nothing to do with the game's own
    // controllers, such as TasksController.
    list.push_back(opaque<engine::Controller>("engine.toolkit.Controller"));
    list.push_back(named("engine.toolkit.PageOption"));
    // drag and drop, render support
    for (const char* n : {"DragDropManager", "UpdateContext", "RenderContext"})
        list.push_back(named((std::string("engine.toolkit.") + n).c_str()));

    // UI objects, from plain objects to trees
    list.push_back({hostType<engine::GObject, engine::Object>("engine.toolkit.GObject"),
                    &engine_toolkit_GObject_Wrap::GetRegisterInfo});
    // The second template argument is the direct base, so each entry gives one link of the chain:
    // here GComponent to GObject, and in the entry above GObject to engine::Object.
    list.push_back({hostType<engine::GComponent, engine::GObject>("engine.toolkit.GComponent"),
                    &engine_toolkit_GComponent_Wrap::GetRegisterInfo});
    list.push_back(opaque<engine::GButton, engine::GComponent>("engine.toolkit.GButton"));
    list.push_back(named("engine.toolkit.GComboBox"));
    list.push_back(opaque<engine::GGraph, engine::GObject>("engine.toolkit.GGraph"));
    list.push_back(named("engine.toolkit.GGroup"));
    list.push_back(opaque<engine::GImage, engine::GObject>("engine.toolkit.GImage"));
    list.push_back(named("engine.toolkit.GLabel"));
    list.push_back(opaque<engine::GList, engine::GComponent>("engine.toolkit.GList"));
    list.push_back(opaque<engine::GLoader, engine::GObject>("engine.toolkit.GLoader"));
    // Its base is GLoader rather than GObject, so the chain has one link more than for the plain
    // loader.
    list.push_back(opaque<engine::GLoader3D, engine::GLoader>("engine.toolkit.GLoader3D"));
    list.push_back(named("engine.toolkit.GMovieClip"));
    list.push_back(opaque<engine::GProgressBar, engine::GComponent>("engine.toolkit.GProgressBar"));
    // Its base, GTextField, has its own entry only four places further down; the positions decide
    // the order here as well.
    list.push_back(opaque<engine::GRichTextField, engine::GTextField>("engine.toolkit.GRichTextField"));
    list.push_back({hostType<engine::GRoot, engine::GComponent>("engine.toolkit.GRoot"),
                    &engine_toolkit_GRoot_Wrap::GetRegisterInfo});
    list.push_back(named("engine.toolkit.GScrollBar"));
    list.push_back(named("engine.toolkit.GSlider"));
    list.push_back(opaque<engine::GTextField, engine::GObject>("engine.toolkit.GTextField"));
    list.push_back(opaque<engine::GTextInput, engine::GTextField>("engine.toolkit.GTextInput"));
    list.push_back(named("engine.toolkit.GObjectPool"));
    list.push_back(named("engine.toolkit.GBasicTextField"));
    list.push_back(named("engine.toolkit.GTree"));

    // gears
    for (const char* n : {"GearBase", "GearAnimation", "GearColor", "GearDisplay", "GearDisplay2",
                          "GearFontSize", "GearIcon", "GearLook", "GearSize", "GearText", "GearXY",
                          "GearTweenConfig", "GearState", "GearRotation", "GearAlpha"})
        list.push_back(named((std::string("engine.toolkit.") + n).c_str()));

    // UI source, margins, package items, popup menus, relations, scroll panes, transitions, translation,
    // tree nodes and views, configuration, content scaling, object factory, packages, painters, panels,
    // windows and timers
    list.push_back(named("engine.toolkit.UISource"));
    list.push_back(named("engine.toolkit.Margin"));
    list.push_back(opaque<engine::PackageItem>("engine.toolkit.PackageItem"));
    list.push_back(named("engine.toolkit.PopupMenu"));
    list.push_back(named("engine.toolkit.Relations"));
    list.push_back(named("engine.toolkit.ScrollPane"));
    list.push_back(opaque<engine::Transition>("engine.toolkit.Transition"));
    list.push_back(named("engine.toolkit.TranslationHelper"));
    list.push_back(named("engine.toolkit.TreeNode"));
    list.push_back(named("engine.toolkit.TreeView"));
    list.push_back(named("engine.toolkit.UIConfig"));
    list.push_back(named("engine.toolkit.UIContentScaler"));
    list.push_back(opaque<engine::UIObjectFactory>("engine.toolkit.UIObjectFactory"));
    // Together with Stage, GObject, GComponent and GRoot, this is one of the five toolkit types
    // that have a member table; the others are opaque or bare names.
    list.push_back({hostType<engine::UIPackage>("engine.toolkit.UIPackage"),
                    &engine_toolkit_UIPackage_Wrap::GetRegisterInfo});
    list.push_back(named("engine.toolkit.UIPainter"));
    list.push_back(named("engine.toolkit.UIPanel"));
    list.push_back(named("engine.toolkit.Window"));
    // The last toolkit type tied to a class, at position 202. The thirty names after it fill
    // positions 203 to 232.
    list.push_back(opaque<engine::Timers>("engine.toolkit.Timers"));

    // utilities: byte buffers, HTML, tool functions, markup, XML, zip archives; then nested records
    for (const char* n : {"ByteBuffer",
                          "HtmlButton",
                          "HtmlElement",
                          "HtmlImage",
                          "HtmlInput",
                          "HtmlLink",
                          "HtmlPageContext",
                          "HtmlParseOptions",
                          "HtmlSelect",
                          "HtmlElementType",
                          "ToolSet",
                          "MarkupParser",
                          "XML",
                          "XMLIterator",
                          "XMLList",
                          "XMLUtils",
                          "ZipReader",
                          "HtmlParser",
                          "XMLTagType",
                          "ZipReader+ZipEntry",
                          "UIPackage+AtlasSprite",
                          "UIPackage+LoadResource",
                          "UIObjectFactory+Creator",
                          "GObjectPool+InitCallback",
                          "GList+ItemRenderer",
                          "GList+ItemProvider",
                          "GTree+TreeNodeRender",
                          "GTree+TreeNodeWillExpand",
                          "TreeView+TreeNodeCreateCell",
                          "Stage+TouchInfo"})
        list.push_back(named((std::string("engine.toolkit.") + n).c_str()));
}

// Positions in the section comments count from 1, so GameObject, at position 10, has index 9. An
// entry added or removed in the middle shifts all the later ones, and the ranges given in the
// comments have to be changed with it.
std::vector<Entry> makeList() {
    std::vector<Entry> list;
    // The engine and the language (positions 1 to 38).
    list.push_back({hostType<engine::Log>("engine.Log"), &engine_Log_Wrap::GetRegisterInfo});
    list.push_back(named("engine.Vector4"));
    list.push_back({hostType<engine::Vector3>("engine.Vector3"), &engine_Vector3_Wrap::GetRegisterInfo});
    list.push_back({hostType<engine::Vector2>("engine.Vector2"), &engine_Vector2_Wrap::GetRegisterInfo});
    // A container needs one entry for each element type, because its table function is a template
    // instance: a list of strings, for example, would need an entry of its own.
    list.push_back({hostType<std::vector<int>>("lang.List<int>"), &ListWrap<int>::table});
    // The map's values are the same vector type as in the entry above, so a value taken from the
    // map is of a listed type too.
    list.push_back({hostType<std::map<std::string, std::vector<int>>>("lang.Map<string,lang.List<int>>"),
                    &MapWrap<std::string, std::vector<int>>::table});
    list.push_back({hostType<engine::Time>("engine.Time"), &engine_Time_Wrap::GetRegisterInfo});
    list.push_back(opaque<engine::Transform>("engine.Transform"));
    // Names engine::Object as its base two entries before Object itself is listed. The list
    // follows its positions, not the inheritance order, so do not sort it to put bases first.
    list.push_back(opaque<engine::Component, engine::Object>("engine.Component"));
    list.push_back({hostType<engine::GameObject, engine::Object>("engine.GameObject"),
                    &engine_GameObject_Wrap::GetRegisterInfo});
    // Not to be confused with lang.Object two entries below: this one is a C++ class with a member
    // table and is the base given for Component and GameObject, while the other is a bare name.
    list.push_back({hostType<engine::Object>("engine.Object"), &engine_Object_Wrap::GetRegisterInfo});
    list.push_back(named("lang.Delegate"));
    list.push_back(named("lang.Object"));
    list.push_back(named("lang.Type"));
    list.push_back(named("engine.ParticleSystem"));
    list.push_back(opaque<engine::Canvas, engine::Behaviour>("engine.canvas.Canvas"));
    // This link joins the types above it to the root. For a button the chain reads Button,
    // Selectable, Behaviour, Component, Object, with each step given by a different entry.
    list.push_back(opaque<engine::Behaviour, engine::Component>("engine.Behaviour"));
    list.push_back(named("engine.ScriptBehaviour"));
    list.push_back(opaque<engine::Rect>("engine.Rect"));
    list.push_back(named("engine.Mathf"));
    list.push_back(opaque<engine::Random>("engine.Random"));
    list.push_back(opaque<engine::Prefs>("engine.Prefs"));
    list.push_back(opaque<engine::Resources>("engine.Resources"));
    list.push_back(named("lang.Enum"));
    list.push_back(named("engine.canvas.UIBehaviour"));
    list.push_back(opaque<engine::Selectable, engine::Behaviour>("engine.canvas.Selectable"));
    list.push_back(opaque<engine::Button, engine::Selectable>("engine.canvas.Button"));
    // The plus sign separates an outer type from one nested in it, so this ClickedEvent belongs to
    // Button. Toggle+ToggleEvent and the toolkit's nested records are written the same way.
    list.push_back(named("engine.canvas.Button+ClickedEvent"));
    list.push_back(named("engine.canvas.UiEvent"));
    list.push_back(opaque<engine::InputField, engine::Selectable>("engine.canvas.InputField"));
    list.push_back(opaque<engine::Toggle, engine::Selectable>("engine.canvas.Toggle"));
    list.push_back(named("engine.canvas.Toggle+ToggleEvent"));
    // The type argument is part of the name, which makes this an entry apart from the plain
    // UiEvent above.
    list.push_back(named("engine.canvas.UiEvent<bool>"));
    list.push_back(opaque<engine::Animator, engine::Behaviour>("engine.Animator"));
    list.push_back(named("engine.Animation"));
    list.push_back(
        {hostType<engine::TextAsset>("engine.TextAsset"), &engine_TextAsset_Wrap::GetRegisterInfo});
    list.push_back(named("lang.Array"));
    list.push_back(named("engine.LayerMask"));

    // The value-tween package (39 to 47).
    list.push_back(opaque<engine::TweenHandle>("engine.tween.Tween"));
    list.push_back(named("engine.tween.Tweener"));
    list.push_back(opaque<engine::TweenManager>("engine.tween.Tweens"));
    // Script names need not match the C++ ones: engine.tween.Tween stands for TweenHandle, and
    // this Sequence for TweenSequence, which has TweenHandle as its base.
    list.push_back(opaque<engine::TweenSequence, engine::TweenHandle>("engine.tween.Sequence"));
    for (const char* n :
         {"engine.tween.TweenParams", "engine.tween.Tweener<engine.Vector3>", "engine.tween.TweenExtensions",
          "engine.tween.TweenSettingsExtensions", "engine.tween.ShortcutExtensions"})
        list.push_back(named(n));

    // The game's own classes among the engine's (48 to 66).
    list.push_back(
        {hostType<Debuger>("ZQ.Scripts.Core.Debuger"), &ZQ_Scripts_Core_Debuger_Wrap::GetRegisterInfo});
    // InitData, like Debuger, is a global C++ class that scripts know under ZQ.Scripts.Core, while
    // the three types after it really are in that namespace. The wrapper is named after the script
    // name, with underscores for the dots.
    list.push_back(
        {hostType<InitData>("ZQ.Scripts.Core.InitData"), &ZQ_Scripts_Core_InitData_Wrap::GetRegisterInfo});
    list.push_back({hostType<ZQ::Scripts::Core::TsResLoader>("ZQ.Scripts.Core.TsResLoader"),
                    &ZQ_Scripts_Core_TsResLoader_Wrap::GetRegisterInfo});
    list.push_back({hostType<ZQ::Scripts::Core::FGUILoader>("ZQ.Scripts.Core.FGUILoader"),
                    &ZQ_Scripts_Core_FGUILoader_Wrap::GetRegisterInfo});
    list.push_back({hostType<ZQ::Scripts::Core::UILayerManager>("ZQ.Scripts.Core.UILayerManager"),
                    &ZQ_Scripts_Core_UILayerManager_Wrap::GetRegisterInfo});
    // An engine type among the game's classes: position 53 keeps it here rather than in the
    // engine's section.
    list.push_back(opaque<engine::AssetCatalog>("engine.AssetCatalog"));
    // ADPlay_3_Wrap fills its table with the class's own members and sets no base there; that
    // Behaviour is the base is said only in this entry.
    list.push_back({hostType<ADPlay_3, engine::Behaviour>("ADPlay_3"), &ADPlay_3_Wrap::GetRegisterInfo});
    list.push_back({hostType<RoomController, engine::Behaviour>("RoomController"),
                    &RoomController_Wrap::GetRegisterInfo});
    // Given no base, while RoomController above is a Behaviour. Item and Task differ from their
    // controllers in the same way.
    list.push_back({hostType<Room>("Room"), &Room_Wrap::GetRegisterInfo});
    list.push_back({hostType<L>("L"), &L_Wrap::GetRegisterInfo});
    list.push_back({hostType<TasksController, engine::Behaviour>("TasksController"),
                    &TasksController_Wrap::GetRegisterInfo});
    list.push_back({hostType<ItemsController, engine::Behaviour>("ItemsController"),
                    &ItemsController_Wrap::GetRegisterInfo});
    list.push_back({hostType<Item>("Item"), &Item_Wrap::GetRegisterInfo});
    // DailyTask, which has Task as its base, is not listed beside it: Register adds it separately,
    // so it takes up no position.
    list.push_back({hostType<Task>("Task"), &Task_Wrap::GetRegisterInfo});
    list.push_back(named("engine.Sprite"));  // our pictures are named, not objects
    list.push_back(opaque<engine::SkeletonAnimation, engine::Behaviour>("engine.SkeletonAnimation"));
    list.push_back(named("engine.SkeletonAnimation+AnimationState"));
    list.push_back(opaque<engine::PublisherSdk>("engine.sdk.PublisherSdk"));
    // Position 66, the last before the toolkit. An entry added to this section would move the
    // toolkit's start from 67 to 68.
    list.push_back(
        {hostType<ADPlay_3_2, engine::Behaviour>("ADPlay_3_2"), &ADPlay_3_2_Wrap::GetRegisterInfo});

    // Has to stay last: it appends 166 entries to the 66 above, which gives 232 in all.
    addToolkit(list);
    return list;
}

}  // namespace

// The list is made on the first call, not at program start, and each later call returns the same
// object. The reference therefore stays good until the program shuts down, and callers can read
// the list but not change it.
const std::vector<AutoStaticCodeRegister::Entry>& AutoStaticCodeRegister::Entries() {
    // The language runs this initialisation once, even if two threads arrive together.
    static const std::vector<Entry> list = makeList();
    return list;
}

// The list is only read here, so more than one engine can be filled from it. Entries are handed
// over by position, from 1 to 232, and the implicit type follows them.
void AutoStaticCodeRegister::Register(engine::script::Engine& engine) {
    // For bare and opaque types the builder is null and is passed on as it is. For the others it
    // is a function such as ADPlay_3_Wrap::GetRegisterInfo, which makes a new table whenever it is
    // called; nothing in this loop calls it.
    for (const auto& e : Entries()) engine.RegisterLazy(e.type, e.builder);
    // Kinds of task the task lists hand out: scripts read them as tasks.
    engine.RegisterImplicit(hostType<DailyTask, Task>("DailyTask"), nullptr);
}
