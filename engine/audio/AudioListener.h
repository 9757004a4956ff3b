#pragma once
// The listener of an engine: one master volume and one pause switch over all
// its sounds (kept by the engine's AudioSystem). Without an AudioSystem the
// setters log once and do nothing, and the getters read 1 and false.
namespace cf {

class Engine;

class AudioListener {
public:
    /// Master volume, 0..1; values outside are clamped.
    static void setVolume(Engine& engine, float volume);
    static float volume(const Engine& engine);
    /// Holds every sound whose source does not ignore the listener's pause.
    static void setPause(Engine& engine, bool paused);
    static bool paused(const Engine& engine);
};

}  // namespace cf
