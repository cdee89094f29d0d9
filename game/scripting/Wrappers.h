#pragma once
#include "engine/script/ScriptEngine.h"

// The wrappers of the types scripts reach, each named after its type's full name. A wrapper is a set of
// entry functions, one per member, and GetRegisterInfo, which builds the member table that shows them;
// a member without an entry is not there for scripts. AutoStaticCodeRegister pairs each with its type.

#define MERGE_SCRIPT_WRAPPER(name)                            \
    struct name {                                             \
        static engine::script::MemberTable GetRegisterInfo(); \
    }

// The game's own classes.
MERGE_SCRIPT_WRAPPER(ZQ_Scripts_Core_Debuger_Wrap);
MERGE_SCRIPT_WRAPPER(ZQ_Scripts_Core_InitData_Wrap);
MERGE_SCRIPT_WRAPPER(ZQ_Scripts_Core_TsResLoader_Wrap);
MERGE_SCRIPT_WRAPPER(ZQ_Scripts_Core_FGUILoader_Wrap);
MERGE_SCRIPT_WRAPPER(ZQ_Scripts_Core_UILayerManager_Wrap);
MERGE_SCRIPT_WRAPPER(L_Wrap);
MERGE_SCRIPT_WRAPPER(RoomController_Wrap);
MERGE_SCRIPT_WRAPPER(Room_Wrap);
MERGE_SCRIPT_WRAPPER(TasksController_Wrap);
MERGE_SCRIPT_WRAPPER(Task_Wrap);
MERGE_SCRIPT_WRAPPER(ItemsController_Wrap);
MERGE_SCRIPT_WRAPPER(Item_Wrap);
MERGE_SCRIPT_WRAPPER(ADPlay_3_Wrap);
MERGE_SCRIPT_WRAPPER(ADPlay_3_2_Wrap);

// The platform layer's types, as far as the game's modules use them.
MERGE_SCRIPT_WRAPPER(engine_Log_Wrap);
MERGE_SCRIPT_WRAPPER(engine_Vector3_Wrap);
MERGE_SCRIPT_WRAPPER(engine_Vector2_Wrap);
MERGE_SCRIPT_WRAPPER(engine_Time_Wrap);
MERGE_SCRIPT_WRAPPER(engine_Object_Wrap);
MERGE_SCRIPT_WRAPPER(engine_GameObject_Wrap);
MERGE_SCRIPT_WRAPPER(engine_TextAsset_Wrap);
MERGE_SCRIPT_WRAPPER(engine_toolkit_GObject_Wrap);
MERGE_SCRIPT_WRAPPER(engine_toolkit_GComponent_Wrap);
MERGE_SCRIPT_WRAPPER(engine_toolkit_GRoot_Wrap);
MERGE_SCRIPT_WRAPPER(engine_toolkit_UIPackage_Wrap);
MERGE_SCRIPT_WRAPPER(engine_toolkit_Stage_Wrap);

#undef MERGE_SCRIPT_WRAPPER
