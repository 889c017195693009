#pragma once
// The host's action classes, by decorated name. Every action derives from CAction3, the type
// the sequencers hold; the loop animation is an animation too.
namespace world {

constexpr const char* ActionClass = ".?AVCAction3@@";
constexpr const char* AnimationActionClass = ".?AVCAnimationAction@@";
constexpr const char* LoopAnimationActionClass = ".?AVCLoopAnimationAction@@";
constexpr const char* CarDoorActionClass = ".?AVCCarDoorAction@@";
constexpr const char* ButtonActionClass = ".?AVCButtonAction@@";
constexpr const char* WalkToActionClass = ".?AVCWalkToAction@@";
constexpr const char* TurnActionClass = ".?AVCTurnAction@@";
constexpr const char* WaitActionClass = ".?AVCWaitAction@@";
constexpr const char* JumpActionClass = ".?AVCJumpAction@@";
constexpr const char* DelayActionClass = ".?AVCDelayAction@@";

} // namespace world
