/*
 * Moves and turns a free camera from the keyboard and mouse. Start takes the camera's present
 * angles into CameraRot and works out the turning speed; Update then walks this object, turns the
 * camera, toggles the cursor and lifts the camera, in that order. CameraRot is the state the
 * turning builds on, while the walking direction is read back from the camera.
 */
#include "game/ui/MoveCamera.h"

#include <cmath>

#include "engine/canvas/Camera.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

namespace {
constexpr float kRotFactor = 100;
constexpr float kYawShare = 0.6f;
constexpr float kLiftFactor = 0.1f;

// A zero vector stays zero, which avoids dividing by zero.
Vector3 normalised(Vector3 v) {
    const float m = v.magnitude();
    return m > 0 ? v / m : Vector3{};
}
}  // namespace

// Reads from the Camera component if there is one, else from the object's local rotation.
// setAngles makes the same choice, so what is written is what is read back.
Vector3 MoveCamera::angles() const {
    engine::GameObject* go = TheCamera.get();
    if (!go) return {};
    if (auto* camera = go->GetComponent<engine::Camera>()) return camera->eulerAngles;
    const auto& t = go->transform();
    return {t.localRotationX, t.localRotationY, t.localRotationZ};
}

void MoveCamera::setAngles(Vector3 a) {
    engine::GameObject* go = TheCamera.get();
    if (!go) return;
    if (auto* camera = go->GetComponent<engine::Camera>()) {
        camera->eulerAngles = a;
        return;
    }
    auto& t = go->transform();
    t.localRotationX = a.x;
    t.localRotationY = a.y;
    t.localRotationZ = a.z;
}

void MoveCamera::applyCursor(bool hidden) {
    engine::Cursor::setVisible(!hidden);
    engine::Cursor::setLockState(hidden ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}

void MoveCamera::Start() {
    engine::Application::setTargetFrameRate(MaxFrame);
    if (HideCursor) applyCursor(true);
    // Starting from the present angles keeps the view from jumping at the first turn.
    CameraRot = angles();
    // Worked out once: the default RotSpeed of 10 gives 1000, and a RotSpeed changed later has no
    // effect.
    DeltaRotSpeed = RotSpeed * kRotFactor;
}

void MoveCamera::Update() {
    const float dt = engine::Time::deltaTime();
    const float yaw = angles().y * engine::Mathf::Deg2Rad;
    // the ground the camera looks over: its forward and right with the height taken out
    const Vector3 forward = normalised({std::sin(yaw), 0, std::cos(yaw)});
    // At yaw 0 forward is (0, 0, 1) and right is (1, 0, 0); at yaw 90 they are (1, 0, 0) and (0,
    // 0, -1).
    const Vector3 right = normalised({std::cos(yaw), 0, -std::sin(yaw)});
    Vector3 step;
    if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow))
        step = forward * (MoveSpeed * dt);
    else if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow))
        step = forward * (-MoveSpeed * dt);
    if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow))
        step = step - right * (MoveSpeed * dt);
    else if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow))
        step = step + right * (MoveSpeed * dt);
    if (step != Vector3{}) transform().setLocalPosition(transform().localPosition() + step);

    if (!PressLeftMBToRot || Input::GetMouseButton(0)) {
        // At speed 1000, a pitch of 85 with a mouse Y of -0.5 and a frame of 0.02 s comes to 95
        // and is held at 89, short of straight up or down where the view would tip over.
        const float pitch = engine::Mathf::Clamp(CameraRot.x - Input::GetAxis("Mouse Y") * DeltaRotSpeed * dt,
                                                 -kPitchLimit, kPitchLimit);
        const float turned = CameraRot.y + dt * Input::GetAxis("Mouse X") * DeltaRotSpeed * kYawShare;
        CameraRot = {pitch, turned, 0};
        TheX = pitch;
        TheY = turned;
        setAngles(CameraRot);
    }

    // Acts on the key's release, so one press toggles once however long it is held.
    if (Input::GetKeyUp(KeyCode::Escape)) {
        HideCursor = !HideCursor;
        applyCursor(HideCursor);
    }

    if (CanUpAndDown && TheCamera) {
        auto& t = TheCamera->transform();
        // By default 0.1 units per second. This moves the camera object itself, while walking
        // moves the object this component is on.
        const float lift = UpDownSpeed * kLiftFactor * dt;
        if (Input::GetKey(KeyCode::Space))
            t.setPosition(t.position() + Vector3{0, lift, 0});
        else if (Input::GetKey(KeyCode::LeftShift))
            t.setPosition(t.position() - Vector3{0, lift, 0});
    }
}
