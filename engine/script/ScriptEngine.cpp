/*
 * Runs JavaScript in a Duktape heap and lets it use C++ types of the host. A registered type sits
 * under the root object as a getter, and the first read builds its constructor and prototype from
 * its member table. A script's call reaches runEntry, which hands the host function a Call to read
 * arguments from and push a result to. Host objects travel as script objects with a hidden Box,
 * script functions as FunctionRefs that name an entry in the heap's stash. Failures in Eval and in
 * callbacks end in report.
 */
#include "engine/script/ScriptEngine.h"

#include <duktape.h>

#include <cxxabi.h>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

// Duktape reports errors by a long jump, which must never cross a C++ frame with live objects. So every
// native function is a trampoline without objects of its own: the C++ work runs in a function that
// catches everything and leaves either its result or an error object on the stack, and the trampoline
// throws that error once the C++ frames are gone. The C++ side calls only Duktape operations that do
// not throw (apart from running out of memory), and runs script code only in protected calls.

namespace engine::script {

namespace detail {

// index is the type's place in Engine::types_ and also the key of its prototype and constructor in
// the stash tables. base stays null until build has run, even when host names a base.
struct TypeInfo {
    HostType host;
    TableBuilder builder = nullptr;
    bool exposed = false;  // under the root object by its name
    bool built = false;
    int index = 0;
    TypeInfo* base = nullptr;
};

struct Box {
    TypeInfo* type;
    void* ptr;
    std::shared_ptr<void> owner;                     // set when the script owns the object
    std::shared_ptr<engine::detail::Handle> handle;  // engine objects: reads null once destroyed
    // A hidden property is also found through the prototype chain. Comparing this pointer keeps an
    // inheriting object from passing for the host object in boxAt, and from freeing the box in
    // boxFinalizer.
    void* heapptr;                                   // the script object that holds this box
    void* get() const {
        if (handle && !handle->ptr) return nullptr;
        return ptr;
    }
};

}  // namespace detail

// Gives the file's helpers what Engine and Call keep to themselves.
struct EngineAccess {
    static Call makeCall(Engine* e, duk_hthread* ctx, int argc) { return Call(e, ctx, argc); }
    static void buildIndex(Engine* e, int index) { e->build(*e->types_.at(static_cast<size_t>(index))); }
};

namespace {

using detail::Box;
using detail::TypeInfo;

// Script code has no ordinary way to name a hidden symbol, which matters here because kBox and
// kEntry hold raw pointers that are cast back and used.
constexpr const char* kBox = DUK_HIDDEN_SYMBOL("box");
constexpr const char* kEntry = DUK_HIDDEN_SYMBOL("entry");
constexpr const char* kName = DUK_HIDDEN_SYMBOL("name");
constexpr const char* kType = DUK_HIDDEN_SYMBOL("type");
constexpr const char* kBase = DUK_HIDDEN_SYMBOL("base");
constexpr const char* kRelayPrefix = "host exception:";

// The constructor gives the heap its Engine as user data, so a native function finds its own
// engine without a global, even with several engines alive.
Engine* engineOf(duk_context* ctx) {
    duk_memory_functions funcs;
    duk_get_memory_functions(ctx, &funcs);
    return static_cast<Engine*>(funcs.udata);
}

// Duktape does not allow a fatal error handler to return, hence the abort.
void fatal(void*, const char* msg) {
    engine::Log::Error(std::string("script engine failed: ") + (msg ? msg : ""));
    std::abort();
}

// stash[name] (an object made on first use) on top.
void pushStashTable(duk_context* ctx, const char* name) {
    duk_push_global_stash(ctx);
    // A miss still pushes undefined, which is popped before the new table goes in. The put
    // consumes the duplicate, and removing the stash at the end leaves a net push of one table.
    if (!duk_get_prop_string(ctx, -1, name)) {
        duk_pop(ctx);
        duk_push_object(ctx);
        duk_dup_top(ctx);
        duk_put_prop_string(ctx, -3, name);
    }
    duk_remove(ctx, -2);
}

Box* boxAt(duk_context* ctx, duk_idx_t idx) {
    if (!duk_is_object(ctx, idx)) return nullptr;
    duk_get_prop_string(ctx, idx, kBox);
    auto* box = static_cast<Box*>(duk_get_pointer(ctx, -1));
    // Popped before idx is used again, so that a relative index such as the -1 from selfOf still
    // names the object.
    duk_pop(ctx);
    // An object that merely inherits from a host object is a plain script object.
    if (box && box->heapptr != duk_get_heapptr(ctx, idx)) return nullptr;
    return box;
}

// Walks from the box's own type towards its bases, converting the pointer at each step because a
// base part may lie at another address. Gives null for a destroyed object, for a class outside the
// chain, and where a step has no converter.
void* upcast(const Box* box, std::type_index want) {
    void* p = box->get();
    if (!p) return nullptr;
    for (const TypeInfo* t = box->type; t; t = t->base) {
        if (t->host.cls && *t->host.cls == want) return p;
        if (!t->base || !t->host.toBase) break;
        p = t->host.toBase(p);
    }
    return nullptr;
}

std::string demangled(const std::type_index& type) {
    int status = 0;
    // The returned text is allocated with malloc and belongs to the caller; freeing null after a
    // failure does nothing.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

// The message, module and line of the thrown value at the top, which is popped. Reading an error's
// properties may run script code, so it runs protected.
duk_ret_t describeUnprotected(duk_context* ctx, void*) {
    if (duk_is_error(ctx, -1)) {
        // Each read pushes a value, so the error lies one slot deeper for the next: -1, -2, -3.
        duk_get_prop_string(ctx, -1, "message");
        duk_get_prop_string(ctx, -2, "fileName");
        duk_get_prop_string(ctx, -3, "lineNumber");
    } else {
        duk_dup(ctx, -1);
        duk_push_undefined(ctx);
        duk_push_undefined(ctx);
    }
    return 3;
}

ScriptFailure describeTop(duk_context* ctx) {
    ScriptFailure f;
    // The protected call consumes the thrown value and leaves three slots whether it succeeds or
    // not, so the pop below balances both ways. If reading the properties throws, the first slot
    // holds that new error. Callers that still need the value duplicate it first.
    if (duk_safe_call(ctx, describeUnprotected, nullptr, 1, 3) != DUK_EXEC_SUCCESS) {
        f.message = duk_safe_to_string(ctx, -3);
    } else {
        f.message = duk_safe_to_string(ctx, -3);
        if (duk_is_string(ctx, -2)) f.module = duk_get_string(ctx, -2);
        if (duk_is_number(ctx, -1)) f.line = static_cast<int>(duk_get_number(ctx, -1));
    }
    duk_pop_n(ctx, 3);
    return f;
}

void pushError(duk_context* ctx, const std::string& message) {
    // No file of ours: the error is blamed on the calling script's module and line.
    duk_push_error_object_raw(ctx, DUK_ERR_ERROR, nullptr, 0, "%s", message.c_str());
}

// The relayed text of a host exception: what it said, and where in the host it came from.
std::string relayed(const char* what, const std::string& where) {
    return std::string(kRelayPrefix) + what + ",stack:  at " + where + " (host)";
}

// Throws the error Run left on top once Run's C++ frames are gone.
template <int (*Run)(duk_context*)>
duk_ret_t trampoline(duk_context* ctx) {
    const int r = Run(ctx);
    if (r < 0) return duk_throw(ctx);
    return r;
}

std::string currentName(duk_context* ctx) {
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, kName);
    std::string name = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "";
    duk_pop_2(ctx);
    return name;
}

// The entry's work; the result or the error object ends on top. 1 or 0 results, -1 for an error.
int runEntry(duk_context* ctx) noexcept {
    std::string error;
    try {
        Engine* eng = engineOf(ctx);
        // Taken before anything is pushed: slots 0 to argc - 1 are the arguments, and Call checks
        // its indexes against this count.
        const int argc = duk_get_top(ctx);
        duk_push_current_function(ctx);
        duk_get_prop_string(ctx, -1, kEntry);
        auto entry = reinterpret_cast<Entry>(duk_get_pointer(ctx, -1));
        duk_pop_2(ctx);
        // A function can be made with a null entry, for instance from a table without a
        // constructor; calling it then gives a script error.
        if (!entry) {
            error = "invalid arguments to " + currentName(ctx);
        } else {
            Call call = EngineAccess::makeCall(eng, ctx, argc);
            entry(call);
            return call.hasResult() ? 1 : 0;
        }
    } catch (const ScriptError& e) {
        // A ScriptError's text reaches the script as it is; other exceptions get the relay prefix
        // and the name of the function they came through.
        error = e.what();
    } catch (const std::exception& e) {
        error = relayed(e.what(), currentName(ctx));
    } catch (...) {
        error = relayed("unknown exception", currentName(ctx));
    }
    try {
        pushError(ctx, error);
    } catch (...) {
        duk_push_error_object_raw(ctx, DUK_ERR_ERROR, nullptr, 0, "%s", kRelayPrefix);
    }
    return -1;
}

// Deleting the box also gives up its share of owner, so an object held by nobody else dies with
// its script object.
duk_ret_t boxFinalizer(duk_context* ctx) {
    duk_get_prop_string(ctx, 0, kBox);
    auto* box = static_cast<Box*>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    if (box && box->heapptr == duk_get_heapptr(ctx, 0)) delete box;
    return 0;
}

// Functions made here share one trampoline. What tells them apart is the entry and name stored on
// the function object, which runEntry reads back through the current function.
void pushEntryFunction(duk_context* ctx, Entry entry, const std::string& name) {
    duk_push_c_function(ctx, trampoline<runEntry>, DUK_VARARGS);
    duk_push_pointer(ctx, reinterpret_cast<void*>(entry));
    duk_put_prop_string(ctx, -2, kEntry);
    duk_push_lstring(ctx, name.data(), name.size());
    duk_put_prop_string(ctx, -2, kName);
}

// Dots outside <...> separate the namespaces; the last segment is the type, "+" (nesting) read as "_".
std::vector<std::string> pathOf(const std::string& fullName) {
    // Starts with one empty part, so a name without dots gives one segment.
    // "Game.UI.List<A.B>+Node" gives Game, UI and List<A.B>_Node: the dot inside the brackets is
    // at depth 1 and stays.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char ch : fullName) {
        if (ch == '<') ++depth;
        if (ch == '>') --depth;
        if (ch == '.' && depth == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back() += ch == '+' ? '_' : ch;
    }
    return parts;
}

// Module ids: "./" and "../" count from the requiring module's folder.
std::string resolveId(const std::string& base, const std::string& id) {
    // Other ids come back unchanged, without tidying. From base "ui/menu", "../core/log" collects
    // ui and menu, drops menu, and gives "ui/core/log"; a ".." with nothing left to drop is
    // ignored.
    if (id.rfind("./", 0) != 0 && id.rfind("../", 0) != 0) return id;
    std::vector<std::string> parts;
    auto split = [&parts](const std::string& s) {
        std::string seg;
        for (size_t i = 0; i <= s.size(); ++i) {
            if (i == s.size() || s[i] == '/') {
                if (seg == "..") {
                    if (!parts.empty()) parts.pop_back();
                } else if (!seg.empty() && seg != ".") {
                    parts.push_back(seg);
                }
                seg.clear();
            } else {
                seg += s[i];
            }
        }
    };
    split(base);
    split(id);
    std::string out;
    for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string folderOf(const std::string& id) {
    auto slash = id.find_last_of('/');
    return slash == std::string::npos ? "" : id.substr(0, slash);
}

int runRequire(duk_context* ctx) noexcept;

// Each module gets a require of its own that remembers the module's folder, which is how relative
// ids find their base.
void pushRequire(duk_context* ctx, const std::string& base) {
    duk_push_c_function(ctx, trampoline<runRequire>, 1);
    duk_push_lstring(ctx, base.data(), base.size());
    duk_put_prop_string(ctx, -2, kBase);
}

int runRequire(duk_context* ctx) noexcept {
    std::string error;
    try {
        Engine* eng = engineOf(ctx);
        if (!duk_is_string(ctx, 0)) {
            pushError(ctx, "require wants a module name");
            return -1;
        }
        const std::string id = duk_get_string(ctx, 0);
        duk_push_current_function(ctx);
        duk_get_prop_string(ctx, -1, kBase);
        const std::string base = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "";
        duk_pop_2(ctx);

        const std::string resolved = resolveId(base, id);
        std::vector<std::string> candidates{resolved};
        // Without a slash, npos + 1 is 0 and the whole id is the leaf. "ui/list" is tried as it
        // stands and then as "ui/list.js"; "ui/list.js" has a dot and is tried only as it stands.
        const std::string leaf = resolved.substr(resolved.find_last_of('/') + 1);
        if (leaf.find('.') == std::string::npos) candidates.push_back(resolved + ".js");

        pushStashTable(ctx, "modules");  // [.. modules]
        const duk_idx_t modules = duk_get_top_index(ctx);
        for (const auto& c : candidates) {
            // Loaded modules are looked up before any file is, so a second require returns the
            // same exports without running the module again. A miss pushes undefined, popped
            // below.
            if (duk_get_prop_lstring(ctx, modules, c.data(), c.size())) {
                duk_get_prop_string(ctx, -1, "exports");
                return 1;
            }
            duk_pop(ctx);
        }
        std::string chosen;
        for (const auto& c : candidates)
            if (eng->loader().FileExists(c)) {
                chosen = c;
                break;
            }
        if (chosen.empty()) {
            pushError(ctx, "module not found: " + id);
            return -1;
        }
        std::string debugpath;
        auto text = eng->loader().ReadFile(chosen, debugpath);
        if (!text) {
            pushError(ctx, "module could not be read: " + id);
            return -1;
        }

        // module = {id, exports}, cached before it runs so that modules may require each other.
        duk_push_object(ctx);
        const duk_idx_t module = duk_get_top_index(ctx);
        duk_push_lstring(ctx, chosen.data(), chosen.size());
        duk_put_prop_string(ctx, module, "id");
        duk_push_object(ctx);
        duk_put_prop_string(ctx, module, "exports");
        duk_dup(ctx, module);
        duk_put_prop_lstring(ctx, modules, chosen.data(), chosen.size());

        // On one line with the module's first, so that line numbers stay the module's own.
        const std::string source =
            "function (exports, require, module, __filename, __dirname) {" + *text + "\n}";
        // The compile call takes the file name from the stack, and errors are then blamed on it.
        // The newline before the closing brace in source keeps a module that ends in a line
        // comment from swallowing the brace.
        duk_push_lstring(ctx, chosen.data(), chosen.size());
        if (duk_pcompile_lstring_filename(ctx, DUK_COMPILE_FUNCTION, source.data(), source.size()) != 0) {
            // Takes the unfinished module out of the cache, so that a later require tries again
            // and does not get its empty exports. The delete pushes nothing, so the error stays on
            // top for the trampoline.
            duk_del_prop_lstring(ctx, modules, chosen.data(), chosen.size());
            return -1;
        }
        // The protected method call wants the function, then this, then the five arguments in the
        // order of the wrapper's parameters; this and exports are the same object.
        duk_get_prop_string(ctx, module, "exports");  // this
        duk_get_prop_string(ctx, module, "exports");
        pushRequire(ctx, folderOf(chosen));
        duk_dup(ctx, module);
        duk_push_lstring(ctx, chosen.data(), chosen.size());
        const std::string folder = folderOf(chosen);
        duk_push_lstring(ctx, folder.data(), folder.size());
        if (duk_pcall_method(ctx, 5) != DUK_EXEC_SUCCESS) {
            duk_del_prop_lstring(ctx, modules, chosen.data(), chosen.size());
            return -1;
        }
        duk_pop(ctx);
        // Read again because the module may have put another object in module.exports. A module
        // that required this one while it was still running keeps the earlier object.
        duk_get_prop_string(ctx, module, "exports");
        return 1;
    } catch (const std::exception& e) {
        error = relayed(e.what(), "require");
    } catch (...) {
        error = relayed("unknown exception", "require");
    }
    pushError(ctx, error);
    return -1;
}

}  // namespace

std::string ScriptFailure::text() const {
    if (module.empty()) return message;
    return module + ":" + std::to_string(line) + ": " + message;
}

// ---- Call

ValueKind Call::kind(int i) const {
    if (i < 0 || i >= argc_) return ValueKind::NullOrUndefined;
    switch (duk_get_type(ctx_, i)) {
        case DUK_TYPE_UNDEFINED:
        case DUK_TYPE_NULL:
        case DUK_TYPE_NONE:
            return ValueKind::NullOrUndefined;
        case DUK_TYPE_NUMBER:
            return ValueKind::Number;
        case DUK_TYPE_STRING:
            return ValueKind::String;
        case DUK_TYPE_BOOLEAN:
            return ValueKind::Boolean;
        case DUK_TYPE_BUFFER:
            return ValueKind::ArrayBuffer;
        case DUK_TYPE_LIGHTFUNC:
            return ValueKind::Function;
        case DUK_TYPE_OBJECT:
            // The box test must come first: to Duktape a host object is an ordinary object and
            // would otherwise end as ScriptObject.
            if (boxAt(ctx_, i)) return ValueKind::HostObject;
            if (duk_is_function(ctx_, i)) return ValueKind::Function;
            if (duk_is_array(ctx_, i)) return ValueKind::Array;
            if (duk_is_buffer_data(ctx_, i)) return ValueKind::ArrayBuffer;
            return ValueKind::ScriptObject;
        default:
            return ValueKind::Unknown;
    }
}

double Call::Number(int i) const {
    switch (kind(i)) {
        case ValueKind::Number:
            return duk_get_number(ctx_, i);
        case ValueKind::Boolean:
            return duk_get_boolean(ctx_, i) ? 1 : 0;
        case ValueKind::String: {
            // The conversion replaces the value in its slot, so it works on a copy and leaves the
            // argument a string.
            duk_dup(ctx_, i);
            double v = duk_to_number(ctx_, -1);  // a string converts without running script code
            duk_pop(ctx_);
            return v;
        }
        case ValueKind::NullOrUndefined:
            // As in script arithmetic, null counts as 0 and undefined as NaN.
            return i < argc_ && duk_is_null(ctx_, i) ? 0 : NAN;
        default:
            return NAN;
    }
}

std::int32_t Call::Int(int i) const {
    const double v = Number(i);
    if (!std::isfinite(v)) return 0;
    // Wraps like the script's own 32-bit conversion.
    const double m = std::fmod(std::trunc(v), 4294967296.0);
    // Lifts a negative remainder into the unsigned range, since converting an out-of-range double
    // directly is undefined. -1 becomes 4294967295 and then -1 again; 3000000000 comes out as
    // -1294967296.
    const double u = m < 0 ? m + 4294967296.0 : m;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
}

// Follows the script's own truth rules: 0, NaN, empty text, null and undefined are false, while
// the text "0" and an empty array are true.
bool Call::Bool(int i) const {
    switch (kind(i)) {
        case ValueKind::Boolean:
            return duk_get_boolean(ctx_, i) != 0;
        case ValueKind::Number: {
            double v = duk_get_number(ctx_, i);
            return v != 0 && !std::isnan(v);
        }
        case ValueKind::String:
            return duk_get_length(ctx_, i) > 0;
        case ValueKind::NullOrUndefined:
            return false;
        default:
            return true;
    }
}

std::optional<std::string> Call::Text(int i) const {
    switch (kind(i)) {
        case ValueKind::NullOrUndefined:
            return std::nullopt;
        case ValueKind::String: {
            duk_size_t len = 0;
            const char* s = duk_get_lstring(ctx_, i, &len);
            return std::string(s, len);
        }
        case ValueKind::HostObject:
            return boxAt(ctx_, i)->type->host.fullName;
        default: {
            // Works on a copy because the conversion happens in place. It may run a script's
            // toString, but protected: an error there becomes the text.
            duk_dup(ctx_, i);
            duk_size_t len = 0;
            const char* s = duk_safe_to_lstring(ctx_, -1, &len);
            std::string out(s, len);
            duk_pop(ctx_);
            return out;
        }
    }
}

bool Call::IsAny(int i) const {
    auto k = kind(i);
    return k != ValueKind::ScriptObject && k != ValueKind::Unknown;
}

void* Call::objectOf(int i, std::type_index type) const {
    if (i < 0 || i >= argc_) return nullptr;
    Box* box = boxAt(ctx_, i);
    return box ? upcast(box, type) : nullptr;
}

std::shared_ptr<void> Call::ownerOf(int i) const {
    if (i < 0 || i >= argc_) return nullptr;
    Box* box = boxAt(ctx_, i);
    return box ? box->owner : nullptr;
}

// A script can call a method with any this, so the result is null when this holds no box or one of
// an unrelated type.
void* Call::selfOf(std::type_index type) const {
    duk_push_this(ctx_);
    Box* box = boxAt(ctx_, -1);
    duk_pop(ctx_);
    return box ? upcast(box, type) : nullptr;
}

std::shared_ptr<detail::FunctionRef> Call::function(int i) const {
    if (i < 0 || i >= argc_ || !duk_is_function(ctx_, i)) return nullptr;
    // The stash entry keeps the function from being collected until its FunctionRef dies. Ids are
    // not tied to the function: passing the same one twice gives two ids, which is why
    // dropSubscription compares the functions themselves.
    static std::uint64_t next = 0;
    const std::uint64_t id = ++next;
    pushStashTable(ctx_, "functions");
    duk_dup(ctx_, i);
    duk_put_prop_index(ctx_, -2, static_cast<duk_uarridx_t>(id));
    duk_pop(ctx_);
    return std::make_shared<detail::FunctionRef>(engine_, engine_->alive(), id);
}

void Call::pushObject(void* p, std::type_index type, std::shared_ptr<void> owner,
                      std::shared_ptr<engine::detail::Handle> handle) {
    if (!p) return pushNullValue();
    TypeInfo* t = engine_->typeOf(type);
    // The prototype fetched below exists only once the type is built.
    engine_->build(*t);
    duk_push_object(ctx_);
    // The new script object owns the box, and boxFinalizer deletes it. Every push makes a new
    // object, so pushing one host pointer twice gives two script objects that are not equal to
    // each other.
    auto* box = new Box{t, p, std::move(owner), std::move(handle), duk_get_heapptr(ctx_, -1)};
    duk_push_pointer(ctx_, box);
    duk_put_prop_string(ctx_, -2, kBox);
    pushStashTable(ctx_, "prototypes");
    duk_get_prop_index(ctx_, -1, static_cast<duk_uarridx_t>(t->index));
    duk_remove(ctx_, -2);
    duk_set_prototype(ctx_, -2);
    pushStashTable(ctx_, "finalizer");
    duk_get_prop_string(ctx_, -1, "box");
    duk_remove(ctx_, -2);
    duk_set_finalizer(ctx_, -2);
    hasResult_ = true;
}

// Like the other push methods, leaves the value on top and sets hasResult_, without which runEntry
// returns undefined to the script.
void Call::pushNumber(double v) {
    duk_push_number(ctx_, v);
    hasResult_ = true;
}

void Call::pushBool(bool v) {
    duk_push_boolean(ctx_, v ? 1 : 0);
    hasResult_ = true;
}

// A null pointer becomes script null, which stays distinct from empty text.
void Call::pushText(const std::string* v) {
    if (v)
        duk_push_lstring(ctx_, v->data(), v->size());
    else
        duk_push_null(ctx_);
    hasResult_ = true;
}

void Call::pushNullValue() {
    duk_push_null(ctx_);
    hasResult_ = true;
}

void Call::ReturnNull() {
    pushNullValue();
}

// ---- FunctionRef

namespace detail {

FunctionRef::~FunctionRef() {
    // The host may hold a FunctionRef longer than the engine lives; with the token gone the heap
    // must not be touched.
    if (!alive_.lock()) return;
    duk_context* ctx = engine_->context();
    pushStashTable(ctx, "functions");
    duk_del_prop_index(ctx, -1, static_cast<duk_uarridx_t>(id_));
    duk_pop(ctx);
}

// Does nothing once the engine is gone. pushArgs must push exactly count values, because the
// protected call takes that many from the top and expects the function right below them. The
// script's result is dropped, and an error goes to report and not to the caller.
void FunctionRef::invoke(const std::function<void(Pusher&)>& pushArgs, int count) {
    if (!alive_.lock()) return;
    duk_context* ctx = engine_->context();
    const duk_idx_t top = duk_get_top(ctx);
    pushStashTable(ctx, "functions");
    duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(id_));
    duk_remove(ctx, -2);
    if (!duk_is_function(ctx, -1)) {
        duk_set_top(ctx, top);
        return;
    }
    Call call = EngineAccess::makeCall(engine_, ctx, 0);
    Pusher pusher(call);
    pushArgs(pusher);
    if (duk_pcall(ctx, count) != DUK_EXEC_SUCCESS) {
        duk_dup_top(ctx);
        engine_->report(describeTop(ctx));
    }
    // Puts the stack back as it was, whatever the call left on it.
    duk_set_top(ctx, top);
}

}  // namespace detail

// ---- Engine

Engine::Engine(std::shared_ptr<ModuleLoader> loader)
    : loader_(std::move(loader)), aliveToken_(std::make_shared<Engine*>(this)), alive_(aliveToken_) {
    ctx_ = duk_create_heap(nullptr, nullptr, nullptr, this, fatal);
    duk_push_global_object(ctx_);
    duk_push_object(ctx_);
    duk_put_prop_string(ctx_, -2, kRoot);
    // The global require has an empty base, so "./a" resolves to "a".
    pushRequire(ctx_, "");
    duk_put_prop_string(ctx_, -2, "require");
    duk_pop(ctx_);
    pushStashTable(ctx_, "finalizer");
    // Duktape calls a finalizer with the object and a flag for heap destruction, hence two
    // arguments. One function serves the boxes of every type.
    duk_push_c_function(ctx_, boxFinalizer, 2);
    duk_put_prop_string(ctx_, -2, "box");
    duk_pop(ctx_);
}

Engine::~Engine() {
    // The order matters. Subscriptions go first, while the token still lets their FunctionRefs
    // clear their stash entries. Then the token goes, so that FunctionRefs released later, also by
    // owners freed during heap destruction, leave the heap alone.
    subscriptions_.clear();
    aliveToken_.reset();
    // Finalisers free the boxes, and with them what scripts owned.
    duk_destroy_heap(ctx_);
}

// Returns false and changes nothing when the name or the class is taken. A class that typeOf has
// already met counts as taken, so a type has to be registered before an object of it first reaches
// a script.
bool Engine::RegisterLazy(HostType type, TableBuilder builder) {
    if (byName_.count(type.fullName)) return false;
    if (type.cls && byClass_.count(*type.cls)) return false;
    auto info = std::make_unique<TypeInfo>();
    info->host = std::move(type);
    info->builder = builder;
    info->index = static_cast<int>(types_.size());
    TypeInfo* t = info.get();
    // The list holds pointers, so t stays valid as the list grows; the name and class maps and the
    // boxes rely on that.
    types_.push_back(std::move(info));
    byName_[t->host.fullName] = t;
    if (t->host.cls) byClass_[*t->host.cls] = t;
    exposeLazily(*t);
    return true;
}

// Enters the type by class only: it gets no name lookup and no getter under the root object, so
// isRegistered stays false for it.
void Engine::RegisterImplicit(HostType type, TableBuilder builder) {
    if (type.cls && byClass_.count(*type.cls)) return;
    auto info = std::make_unique<TypeInfo>();
    info->host = std::move(type);
    info->builder = builder;
    info->index = static_cast<int>(types_.size());
    TypeInfo* t = info.get();
    types_.push_back(std::move(info));
    if (t->host.cls) byClass_[*t->host.cls] = t;
}

bool Engine::isRegistered(const std::string& fullName) const {
    return byName_.count(fullName) > 0;
}

bool Engine::isBuilt(const std::string& fullName) const {
    auto it = byName_.find(fullName);
    return it != byName_.end() && it->second->built;
}

std::vector<std::string> Engine::registeredNames() const {
    std::vector<std::string> out;
    for (const auto& t : types_)
        if (t->exposed) out.push_back(t->host.fullName);
    return out;
}

std::string Engine::nameOf(std::type_index type) const {
    if (auto it = byClass_.find(type); it != byClass_.end()) return it->second->host.fullName;
    if (type == typeid(int)) return "int";
    if (type == typeid(std::string)) return "string";
    return demangled(type);
}

detail::TypeInfo* Engine::typeOf(std::type_index type) {
    if (auto it = byClass_.find(type); it != byClass_.end()) return it->second;
    // A value the host hands out without having registered its type: it reaches scripts as an opaque
    // object that can be passed back.
    RegisterImplicit(HostType{demangled(type), type, std::nullopt, nullptr}, nullptr);
    return byClass_.at(type);
}

detail::TypeInfo* Engine::typeNamed(const std::string& fullName) {
    auto it = byName_.find(fullName);
    return it == byName_.end() ? nullptr : it->second;
}

void Engine::build(detail::TypeInfo& type) {
    if (type.built) return;
    // Set before the builder and the base are run, so that a way back to this type returns at once
    // and does not recurse.
    type.built = true;
    MemberTable table = type.builder ? type.builder() : MemberTable{};
    // The base is built first because its prototype and constructor are fetched from the stash
    // below.
    if (type.host.base) {
        type.base = typeOf(*type.host.base);
        build(*type.base);
    }
    duk_context* ctx = ctx_;
    const std::string& name = type.host.fullName;
    pushEntryFunction(ctx, table.constructor, name + " constructor");
    const duk_idx_t ctor = duk_get_top_index(ctx);
    duk_push_object(ctx);
    const duk_idx_t proto = duk_get_top_index(ctx);
    // Two chains are linked: prototype to prototype, so that instances inherit members, and
    // constructor to constructor, so that static members are inherited too.
    if (type.base) {
        pushStashTable(ctx, "prototypes");
        duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(type.base->index));
        duk_remove(ctx, -2);
        duk_set_prototype(ctx, proto);
        pushStashTable(ctx, "constructors");
        duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(type.base->index));
        duk_remove(ctx, -2);
        duk_set_prototype(ctx, ctor);
    }
    duk_dup(ctx, proto);
    duk_put_prop_string(ctx, ctor, "prototype");
    duk_dup(ctx, ctor);
    duk_put_prop_string(ctx, proto, "constructor");
    for (const auto& [key, entry] : table.methods) {
        pushEntryFunction(ctx, entry, name + "." + key.first);
        // key.second marks a static method, which goes on the constructor.
        duk_put_prop_lstring(ctx, key.second ? ctor : proto, key.first.data(), key.first.size());
    }
    for (const auto& [key, prop] : table.properties) {
        const duk_idx_t target = prop.isStatic ? ctor : proto;
        // The define call expects key, getter and then setter on the stack, with flags saying
        // which are there. Without a setter the property is read-only to scripts.
        duk_push_lstring(ctx, key.data(), key.size());
        duk_uint_t flags = DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_CONFIGURABLE;
        pushEntryFunction(ctx, prop.getter, name + "." + key);
        if (prop.setter) {
            pushEntryFunction(ctx, prop.setter, name + "." + key);
            flags |= DUK_DEFPROP_HAVE_SETTER;
        }
        duk_def_prop(ctx, target, flags);
    }
    // The stash keeps both objects reachable and lets pushObject and derived types find them by
    // index.
    pushStashTable(ctx, "prototypes");
    duk_dup(ctx, proto);
    duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(type.index));
    duk_pop(ctx);
    pushStashTable(ctx, "constructors");
    duk_dup(ctx, ctor);
    duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(type.index));
    duk_pop(ctx);
    duk_pop_2(ctx);
}

namespace {

// Runs at each read of the type's name, but only the first read builds; later ones just fetch the
// constructor by the index stored on the getter.
int runTypeGetter(duk_context* ctx) noexcept {
    try {
        Engine* eng = engineOf(ctx);
        duk_push_current_function(ctx);
        duk_get_prop_string(ctx, -1, kType);
        const auto index = static_cast<duk_uarridx_t>(duk_get_uint(ctx, -1));
        duk_pop_2(ctx);
        EngineAccess::buildIndex(eng, static_cast<int>(index));
        pushStashTable(ctx, "constructors");
        duk_get_prop_index(ctx, -1, index);
        return 1;
    } catch (const std::exception& e) {
        pushError(ctx, relayed(e.what(), "type lookup"));
        return -1;
    }
}

}  // namespace

void Engine::exposeLazily(detail::TypeInfo& type) {
    type.exposed = true;
    duk_context* ctx = ctx_;
    const auto path = pathOf(type.host.fullName);
    duk_push_global_object(ctx);
    duk_get_prop_string(ctx, -1, kRoot);
    duk_remove(ctx, -2);
    // Each turn replaces the namespace on the stack with its child, made when missing.
    // "Game.UI.List" walks root, Game and UI, and the getter for List is then defined on UI.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        if (!duk_get_prop_lstring(ctx, -1, path[i].data(), path[i].size()) || !duk_is_object(ctx, -1)) {
            duk_pop(ctx);
            duk_push_object(ctx);
            duk_dup_top(ctx);
            duk_put_prop_lstring(ctx, -3, path[i].data(), path[i].size());
        }
        duk_remove(ctx, -2);
    }
    const std::string& leaf = path.back();
    duk_push_lstring(ctx, leaf.data(), leaf.size());
    duk_push_c_function(ctx, trampoline<runTypeGetter>, 0);
    duk_push_uint(ctx, static_cast<duk_uint_t>(type.index));
    duk_put_prop_string(ctx, -2, kType);
    duk_def_prop(ctx, -3,
                 DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_CONFIGURABLE | DUK_DEFPROP_SET_ENUMERABLE);
    duk_pop(ctx);
}

bool Engine::Eval(const std::string& code, const std::string& chunkName) {
    const duk_idx_t top = duk_get_top(ctx_);
    duk_push_lstring(ctx_, chunkName.data(), chunkName.size());
    // A failed compile skips the run and leaves its error on top, just as a failed run does, so
    // one branch reports both.
    bool ok = duk_pcompile_lstring_filename(ctx_, DUK_COMPILE_EVAL, code.data(), code.size()) == 0 &&
              duk_pcall(ctx_, 0) == DUK_EXEC_SUCCESS;
    if (!ok) {
        duk_dup_top(ctx_);
        report(describeTop(ctx_));
    }
    duk_set_top(ctx_, top);
    return ok;
}

void Engine::Tick() {}

void Engine::report(ScriptFailure failure) {
    // The text is made before failure is moved into the list.
    engine::Log::Error("script error: " + failure.text());
    failures_.push_back(std::move(failure));
}

void Engine::keepSubscription(const void* event, const std::shared_ptr<detail::FunctionRef>& fn,
                              std::function<void()> cancel) {
    subscriptions_.push_back({event, fn, std::move(cancel)});
}

// Finds the first subscription to this event whose function is strictly equal to the argument and
// ends only that one, so a handler added twice has to be dropped twice. Returns false when none
// matches.
bool Engine::dropSubscription(const void* event, Call& call, int argIndex) {
    if (argIndex >= call.argc()) return false;
    for (auto it = subscriptions_.begin(); it != subscriptions_.end(); ++it) {
        if (it->event != event) continue;
        pushStashTable(ctx_, "functions");
        duk_get_prop_index(ctx_, -1, static_cast<duk_uarridx_t>(it->fn->id()));
        const bool same = duk_strict_equals(ctx_, -1, argIndex) != 0;
        duk_pop_2(ctx_);
        if (!same) continue;
        // Moved out and erased before the call, because cancel may change subscriptions_ and leave
        // the iterator invalid.
        auto cancel = std::move(it->cancel);
        subscriptions_.erase(it);
        if (cancel) cancel();
        return true;
    }
    return false;
}

}  // namespace engine::script
