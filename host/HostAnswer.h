#pragma once
// The road of a host's answer into the game. Every host implementation (and
// the script command host.answer) goes through postHostAnswer, so the host
// can only reach the operations that are meant for it, whatever the peer sends.
#include <string>
#include <string_view>

namespace cf {

class Engine;

/// True for the operations a host may run on scene objects: RewardCallBack, setEmail,
/// setMoreGame, setPolicy and ShowTip.
bool isHostAnswerMethod(std::string_view method);

/// Queues the host's answer `method(value)` for the active object named `object`; the engine
/// delivers it on the main thread at the start of the next frame. A method outside the answer
/// list is logged and dropped (false). Thread-safe, so a host's own thread may call it.
bool postHostAnswer(Engine& engine, std::string object, std::string method, std::string value);

}  // namespace cf
