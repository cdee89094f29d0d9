#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Ray.h"

namespace engine {

// A camera, as far as the canvas needs one. The design canvas is the world of the canvas UI: a screen
// pixel and a world unit are the same, so the UI camera's conversions keep x and y.
class Camera : public Behaviour {
public:
    enum class RenderType { Base, Overlay };

    RenderType renderType = RenderType::Base;
    std::vector<Ref<Camera>> cameraStack;  // overlay cameras drawn after this one
    float depth = 0;
    // A 3D camera's view: its Euler angles in degrees and its vertical field of view. The stand-in view
    // (see ScreenPointToRay) does not use them; room scenes set them and close-ups tween them.
    Vector3 eulerAngles{0, 0, 0};
    float fieldOfView = 60;

    void Awake() override;

    // The first enabled, active camera tagged "MainCamera", else null.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();

    Vector3 ScreenToWorldPoint(Vector3 screen) const { return screen; }
    Vector3 WorldToScreenPoint(Vector3 world) const { return world; }
    // The ray through a screen point into the scene. Every camera, a room's 3D camera too, is taken as
    // looking straight down +z onto the design plane (an orthographic view without zoom): the ray starts
    // at the screen point's x and y, at the camera's own depth (its world z), and runs along +z, so what
    // is drawn under the point is hit, the nearest to the camera first.
    Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace engine
