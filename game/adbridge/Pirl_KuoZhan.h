#pragma once
// Small helpers of the ad layer's set-up steps.
namespace cf {

class Transform;

class Pirl_KuoZhan {
public:
    /// Puts `t_transform` at the world origin with zero rotation and unit local scale; returns it.
    static Transform& Zero(Transform& t_transform);
};

}  // namespace cf
