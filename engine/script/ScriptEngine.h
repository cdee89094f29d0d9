#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

struct duk_hthread;

namespace engine::script {

// What a script passed, as overload selection sees it.
enum class ValueKind {
    NullOrUndefined,
    BigInt,
    Number,
    String,
    Boolean,
    HostObject,
    ScriptObject,  // a plain script object
    Array,
    Function,
    Date,
    ArrayBuffer,
    Unknown,
};

// Thrown by an entry to give the script an error with exactly this text ("invalid arguments to Log").
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A member asked of a missing object, or of an object of another class; relayed like any exception.
class NullReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Call;
using Entry = void (*)(Call&);

// What a type shows to scripts: built once, the first time a script (or a value handed to one) uses it.
struct MemberTable {
    bool rawCopy = false;  // instances are never copied as raw memory
    Entry constructor = nullptr;
    // (name, static) -> entry; overloads share one entry. An event adds "add_<name>" and "remove_<name>".
    std::map<std::pair<std::string, bool>, Entry> methods;
    struct Property {
        bool isStatic = false;
        Entry getter = nullptr;
        Entry setter = nullptr;  // none: read-only
    };
    std::map<std::string, Property> properties;
};
using TableBuilder = MemberTable (*)();

// A type on the host side: its full name ("ZQ.Scripts.Core.Debuger", nested types joined by "+"), the
// C++ class behind it (none for a type the platform layer has no class for) and the registered base
// it derives from.
struct HostType {
    std::string fullName;
    std::optional<std::type_index> cls;
    std::optional<std::type_index> base;
    void* (*toBase)(void*) = nullptr;
};

template <class T, class Base = void>
HostType hostType(std::string fullName) {
    HostType t{std::move(fullName), std::type_index(typeid(T)), std::nullopt, nullptr};
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        t.base = std::type_index(typeid(Base));
        t.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
    return t;
}
// A name with no class of ours behind it.
inline HostType hostType(std::string fullName) {
    return {std::move(fullName), std::nullopt, std::nullopt, nullptr};
}

// Where modules come from: asked whether a path exists, then for its text.
class ModuleLoader {
public:
    virtual ~ModuleLoader() = default;
    virtual bool FileExists(const std::string& path) const = 0;
    virtual std::optional<std::string> ReadFile(const std::string& path, std::string& debugpath) const = 0;
};

// A script error that reached the host: its text, and the module and line it was raised at.
struct ScriptFailure {
    std::string message;
    std::string module;
    int line = 0;
    std::string text() const;  // "module:line: message"
};

class Engine;

struct EngineAccess;

namespace detail {
struct TypeInfo;
struct Box;
// A script function kept for the host; calls go nowhere once the engine is gone.
class FunctionRef;
class Pusher;
template <class T>
struct Conv;
template <class T>
std::shared_ptr<engine::detail::Handle> handleOf(const T* p) {
    if constexpr (std::is_base_of_v<engine::Object, T>)
        return p ? p->handle() : nullptr;
    else
        return nullptr;
}
}  // namespace detail

// One call of an entry: its arguments, its self object, its result.
class Call {
public:
    int argc() const { return argc_; }
    ValueKind kind(int i) const;
    Engine& engine() const { return *engine_; }

    // Readers convert whatever was passed, as the engine's conversions do; a missing argument reads as
    // undefined (0, false, none).
    double Number(int i) const;
    std::int32_t Int(int i) const;
    float Float(int i) const { return static_cast<float>(Number(i)); }
    bool Bool(int i) const;
    std::optional<std::string> Text(int i) const;

    template <class T>
    T Arg(int i) const {
        return detail::Conv<T>::read(*this, i);
    }
    // The kind fits a parameter of type T, as overload selection asks.
    template <class T>
    bool Is(int i) const {
        return detail::Conv<T>::accepts(*this, i);
    }
    // Any value: every kind but a plain script object and an unrecognised one.
    bool IsAny(int i) const;

    // The host object at i when it is a T (or derives from one); null otherwise.
    template <class T>
    T* Object(int i) const {
        return static_cast<T*>(objectOf(i, typeid(T)));
    }
    template <class T>
    bool IsObjectOrNull(int i) const {
        return kind(i) == ValueKind::NullOrUndefined || Object<T>(i) != nullptr;
    }
    // The self object of an instance member; a missing one, or one of another class, is a null reference.
    template <class T>
    T* Self() const {
        auto* p = static_cast<T*>(selfOf(typeid(T)));
        if (!p)
            throw NullReference(std::string("null reference: the object is missing or no ") +
                                typeid(T).name());
        return p;
    }
    // The same for members that need a live scene component: one made by a script belongs to no object.
    template <class T>
    T* SceneSelf() const {
        T* p = Self<T>();
        if constexpr (std::is_base_of_v<engine::Component, T>)
            if (!p->gameObject()) throw NullReference("null reference: the component is not part of a scene");
        return p;
    }

    template <class T>
    void Return(const T& value) {
        detail::Conv<T>::push(*this, value);
        hasResult_ = true;
    }
    void ReturnNull();
    // A new object the script owns; it goes with the script's last reference to it.
    template <class T>
    void ReturnOwned(std::unique_ptr<T> object) {
        T* raw = object.get();
        pushObject(raw, typeid(T), std::shared_ptr<void>(std::move(object)), detail::handleOf<T>(raw));
        hasResult_ = true;
    }
    // A host object shared by reference (assets, components, lists), null for none.
    // A host list or map shared by reference: what the script changes, the game's own container has.
    template <class C>
    void ReturnShared(C& container) {
        detail::Conv<C>::ensure(engine());
        pushObject(&container, typeid(C), nullptr, nullptr);
        hasResult_ = true;
    }
    template <class T>
    void ReturnObject(T* object) {
        if (!object) return ReturnNull();
        pushObject(object, typeid(T), nullptr, detail::handleOf<T>(object));
        hasResult_ = true;
    }

    // Internals the value conversions use.
    void* objectOf(int i, std::type_index type) const;
    std::shared_ptr<void> ownerOf(int i) const;
    void* selfOf(std::type_index type) const;
    std::shared_ptr<detail::FunctionRef> function(int i) const;
    void pushObject(void* p, std::type_index type, std::shared_ptr<void> owner,
                    std::shared_ptr<engine::detail::Handle> handle);
    void pushNumber(double v);
    void pushBool(bool v);
    void pushText(const std::string* v);  // null: null
    void pushNullValue();
    duk_hthread* context() const { return ctx_; }
    bool hasResult() const { return hasResult_; }
    void markResult() { hasResult_ = true; }

private:
    friend class Engine;
    friend struct EngineAccess;
    Call(Engine* engine, duk_hthread* ctx, int argc) : engine_(engine), ctx_(ctx), argc_(argc) {}
    Engine* engine_;
    duk_hthread* ctx_;
    int argc_;
    bool hasResult_ = false;
};

// The embedded script engine: host types registered lazily by name, modules through a loader, script
// functions handed to the host as callbacks. Every script error stays inside: it is given to the
// calling script, or, when none catches it, logged with its module and line and kept in failures().
class Engine {
public:
    explicit Engine(std::shared_ptr<ModuleLoader> loader);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The global under which scripts find the host types: host.ZQ.Scripts.Core.Debuger.
    static constexpr const char* kRoot = "host";

    // Records the type and the builder of its table; the table is built when the type is first used.
    // A name registered twice is refused (false).
    bool RegisterLazy(HostType type, TableBuilder builder);
    // A type the host hands to scripts without registering it (its table is empty).
    void RegisterImplicit(HostType type, TableBuilder builder);
    bool isRegistered(const std::string& fullName) const;
    bool isBuilt(const std::string& fullName) const;
    std::vector<std::string> registeredNames() const;  // in registration order
    // The registered name of a class, else its C++ name.
    std::string nameOf(std::type_index type) const;

    // Runs code as the chunk; false when an error escaped it (logged, and kept in failures()).
    bool Eval(const std::string& code, const std::string& chunkName);
    // Pending finalisation and the like, once a frame.
    void Tick();

    const std::vector<ScriptFailure>& failures() const { return failures_; }
    const ModuleLoader& loader() const { return *loader_; }

    // Keeps a subscription made for a script function until the script removes that function.
    void keepSubscription(const void* event, const std::shared_ptr<detail::FunctionRef>& fn,
                          std::function<void()> cancel);
    // Ends the first subscription of that function to that event; false when there is none.
    bool dropSubscription(const void* event, Call& call, int argIndex);

    // Internals of the binding.
    detail::TypeInfo* typeOf(std::type_index type);
    void report(ScriptFailure failure);
    duk_hthread* context() const { return ctx_; }
    const std::weak_ptr<Engine*>& alive() const { return alive_; }

private:
    friend class Call;
    friend struct EngineAccess;
    detail::TypeInfo* typeNamed(const std::string& fullName);
    void build(detail::TypeInfo& type);
    void exposeLazily(detail::TypeInfo& type);

    duk_hthread* ctx_ = nullptr;
    std::shared_ptr<ModuleLoader> loader_;
    std::vector<std::unique_ptr<detail::TypeInfo>> types_;
    std::map<std::string, detail::TypeInfo*> byName_;
    std::map<std::type_index, detail::TypeInfo*> byClass_;
    std::vector<ScriptFailure> failures_;
    struct Kept {
        const void* event;
        std::shared_ptr<detail::FunctionRef> fn;
        std::function<void()> cancel;
    };
    std::vector<Kept> subscriptions_;
    std::shared_ptr<Engine*> aliveToken_;
    std::weak_ptr<Engine*> alive_;
};

namespace detail {

// Pushes callback arguments for a script function.
class Pusher {
public:
    explicit Pusher(Call& call) : call_(call) {}
    template <class T>
    void push(const T& value) {
        Conv<T>::push(call_, value);
    }

private:
    Call& call_;
};

class FunctionRef {
public:
    FunctionRef(Engine* engine, std::weak_ptr<Engine*> alive, std::uint64_t id)
        : engine_(engine), alive_(std::move(alive)), id_(id) {}
    ~FunctionRef();
    // Calls the function with the arguments pushArgs pushes; a script error is reported, never thrown.
    void invoke(const std::function<void(Pusher&)>& pushArgs, int count);
    std::uint64_t id() const { return id_; }

private:
    Engine* engine_;
    std::weak_ptr<Engine*> alive_;
    std::uint64_t id_;
};

template <class T>
struct Conv;

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct Conv<T> {
    static T read(const Call& c, int i) {
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(c.Number(i));
        else
            return static_cast<T>(c.Int(i));
    }
    static bool accepts(const Call& c, int i) { return c.kind(i) == ValueKind::Number; }
    static void push(Call& c, T v) { c.pushNumber(static_cast<double>(v)); }
};

template <class T>
requires std::is_enum_v<T>
struct Conv<T> {
    static T read(const Call& c, int i) { return static_cast<T>(c.Int(i)); }
    static bool accepts(const Call& c, int i) { return c.kind(i) == ValueKind::Number; }
    static void push(Call& c, T v) { c.pushNumber(static_cast<double>(static_cast<std::int64_t>(v))); }
};

template <>
struct Conv<bool> {
    static bool read(const Call& c, int i) { return c.Bool(i); }
    static bool accepts(const Call& c, int i) { return c.kind(i) == ValueKind::Boolean; }
    static void push(Call& c, bool v) { c.pushBool(v); }
};

template <>
struct Conv<std::string> {
    static std::string read(const Call& c, int i) { return c.Text(i).value_or(""); }
    static bool accepts(const Call& c, int i) {
        auto k = c.kind(i);
        return k == ValueKind::String || k == ValueKind::NullOrUndefined;
    }
    static void push(Call& c, const std::string& v) { c.pushText(&v); }
};

template <>
struct Conv<std::optional<std::string>> {
    static std::optional<std::string> read(const Call& c, int i) { return c.Text(i); }
    static bool accepts(const Call& c, int i) { return Conv<std::string>::accepts(c, i); }
    static void push(Call& c, const std::optional<std::string>& v) { c.pushText(v ? &*v : nullptr); }
};

// Host objects by reference.
template <class T>
struct Conv<T*> {
    static T* read(const Call& c, int i) { return c.Object<T>(i); }
    static bool accepts(const Call& c, int i) { return c.IsObjectOrNull<T>(i); }
    static void push(Call& c, T* v) {
        if (!v) return c.pushNullValue();
        c.pushObject(const_cast<std::remove_const_t<T>*>(v), typeid(std::remove_const_t<T>), nullptr,
                     handleOf(v));
    }
};

template <class T>
struct Conv<engine::Ref<T>> {
    static engine::Ref<T> read(const Call& c, int i) { return engine::Ref<T>(c.Object<T>(i)); }
    static bool accepts(const Call& c, int i) { return c.IsObjectOrNull<T>(i); }
    static void push(Call& c, const engine::Ref<T>& v) { Conv<T*>::push(c, v.get()); }
};

template <class T>
struct Conv<std::shared_ptr<T>> {
    static std::shared_ptr<T> read(const Call& c, int i) {
        T* p = c.Object<T>(i);
        if (!p) return nullptr;
        // Shares the script's ownership when it owns the object; otherwise a view that owns nothing.
        return std::shared_ptr<T>(c.ownerOf(i), p);
    }
    static bool accepts(const Call& c, int i) { return c.IsObjectOrNull<T>(i); }
    static void push(Call& c, const std::shared_ptr<T>& v) {
        if (!v) return c.pushNullValue();
        auto* raw = const_cast<std::remove_const_t<T>*>(v.get());
        c.pushObject(raw, typeid(std::remove_const_t<T>), std::const_pointer_cast<std::remove_const_t<T>>(v),
                     handleOf(raw));
    }
};

// Callbacks: a script function becomes a host callback; a host callback goes to scripts as an object.
template <class... A>
struct Conv<std::function<void(A...)>> {
    using Fn = std::function<void(A...)>;
    static Fn read(const Call& c, int i) {
        auto fn = c.function(i);
        if (fn)
            return [fn](A... args) {
                fn->invoke([&](Pusher& p) { (p.push(args), ...); }, static_cast<int>(sizeof...(A)));
            };
        if (auto* held = c.Object<Fn>(i)) return *held;
        return nullptr;
    }
    static bool accepts(const Call& c, int i) {
        auto k = c.kind(i);
        return k == ValueKind::Function || c.IsObjectOrNull<Fn>(i);
    }
    static void push(Call& c, const Fn& v) {
        if (!v) return c.pushNullValue();
        auto copy = std::make_shared<Fn>(v);
        c.pushObject(copy.get(), typeid(Fn), copy, nullptr);
    }
};

// Value types (vectors, records, containers given by value): a copy each way.
template <class T>
requires(std::is_class_v<T>&& std::is_copy_constructible_v<T>) struct Conv<T> {
    static T read(const Call& c, int i) {
        if (T* p = c.Object<T>(i)) return *p;
        return T{};
    }
    static bool accepts(const Call& c, int i) { return c.IsObjectOrNull<T>(i); }
    static void push(Call& c, const T& v) {
        auto copy = std::make_shared<T>(v);
        c.pushObject(copy.get(), typeid(T), copy, nullptr);
    }
};

}  // namespace detail

// Lists and maps: host containers with the members scripts use on them.
template <class V>
struct ListWrap {
    using L = std::vector<V>;
    static size_t index(const Call& c, const L& l, int arg) {
        const int i = c.Int(arg);
        if (i < 0 || static_cast<size_t>(i) >= l.size())
            throw std::out_of_range("index " + std::to_string(i) + " is out of range");
        return static_cast<size_t>(i);
    }
    static void Count(Call& c) { c.Return(static_cast<int>(c.Self<L>()->size())); }
    static void get_Item(Call& c) {
        L& l = *c.Self<L>();
        c.Return(static_cast<V>(l[index(c, l, 0)]));
    }
    static void set_Item(Call& c) {
        L& l = *c.Self<L>();
        l[index(c, l, 0)] = c.Arg<V>(1);
    }
    static void Add(Call& c) { c.Self<L>()->push_back(c.Arg<V>(0)); }
    static void Clear(Call& c) { c.Self<L>()->clear(); }
    static void RemoveAt(Call& c) {
        L& l = *c.Self<L>();
        l.erase(l.begin() + static_cast<std::ptrdiff_t>(index(c, l, 0)));
    }
    static void Constructor(Call& c) { c.ReturnOwned(std::make_unique<L>()); }
    static MemberTable table() {
        MemberTable t;
        t.constructor = &Constructor;
        t.methods[{"get_Item", false}] = &get_Item;
        t.methods[{"set_Item", false}] = &set_Item;
        t.methods[{"Add", false}] = &Add;
        t.methods[{"Clear", false}] = &Clear;
        t.methods[{"RemoveAt", false}] = &RemoveAt;
        t.properties["Count"] = {false, &Count, nullptr};
        return t;
    }
};

template <class K, class V>
struct MapWrap {
    using M = std::map<K, V>;
    static void Count(Call& c) { c.Return(static_cast<int>(c.Self<M>()->size())); }
    static void get_Item(Call& c) {
        M& m = *c.Self<M>();
        auto it = m.find(c.Arg<K>(0));
        if (it == m.end()) throw std::out_of_range("the key is not in the map");
        c.Return(it->second);
    }
    static void set_Item(Call& c) { (*c.Self<M>())[c.Arg<K>(0)] = c.Arg<V>(1); }
    static void ContainsKey(Call& c) { c.Return(c.Self<M>()->count(c.Arg<K>(0)) > 0); }
    static void Remove(Call& c) { c.Return(c.Self<M>()->erase(c.Arg<K>(0)) > 0); }
    static void Constructor(Call& c) { c.ReturnOwned(std::make_unique<M>()); }
    static MemberTable table() {
        MemberTable t;
        t.constructor = &Constructor;
        t.methods[{"get_Item", false}] = &get_Item;
        t.methods[{"set_Item", false}] = &set_Item;
        t.methods[{"ContainsKey", false}] = &ContainsKey;
        t.methods[{"Remove", false}] = &Remove;
        t.properties["Count"] = {false, &Count, nullptr};
        return t;
    }
};

namespace detail {

template <class V>
struct Conv<std::vector<V>> {
    using L = std::vector<V>;
    static void ensure(Engine& e) {
        e.RegisterImplicit(hostType<L>("List<" + e.nameOf(typeid(V)) + ">"), &ListWrap<V>::table);
    }
    static L read(const Call& c, int i) {
        if (L* p = c.Object<L>(i)) return *p;
        return {};
    }
    static bool accepts(const Call& c, int i) { return c.IsObjectOrNull<L>(i); }
    static void push(Call& c, const L& v) {
        ensure(c.engine());
        auto copy = std::make_shared<L>(v);
        c.pushObject(copy.get(), typeid(L), copy, nullptr);
    }
};

template <class K, class V>
struct Conv<std::map<K, V>> {
    using M = std::map<K, V>;
    static void ensure(Engine& e) {
        e.RegisterImplicit(hostType<M>("Map<" + e.nameOf(typeid(K)) + "," + e.nameOf(typeid(V)) + ">"),
                           &MapWrap<K, V>::table);
    }
    static M read(const Call& c, int i) {
        if (M* p = c.Object<M>(i)) return *p;
        return {};
    }
    static bool accepts(const Call& c, int i) { return c.IsObjectOrNull<M>(i); }
    static void push(Call& c, const M& v) {
        ensure(c.engine());
        auto copy = std::make_shared<M>(v);
        c.pushObject(copy.get(), typeid(M), copy, nullptr);
    }
};

}  // namespace detail

}  // namespace engine::script
