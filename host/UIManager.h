#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/HostObserver.h"
#include "host/ui/ScreenStack.h"

namespace host {

class Node;

// The host's service object: toasts, clocks, data and text helpers, and sound.
// The screen stack joins it with the touch and widget layer.
class UIManager {
public:
    static UIManager* getInstance();

    // Toasts: logged, recorded and reported; never blocking. Over a running scene the text is
    // shown for about 2 s above every presented layer (ToastBand); a newer toast replaces it.
    void showToast(const std::string& text);
    // The toast on show, or nullptr.
    Node* getShownToast() const;
    const std::vector<std::string>& toasts() const { return toasts_; }
    void clearToasts() { toasts_.clear(); }

    // Seconds whose differences are elapsed time; whole wall-clock seconds.
    double getCurrentTime() const;
    int64_t getCurrentTimeSecond() const;

    // The folder prefix of layout files.
    const std::string& getCSBFileDir() const { return csbFileDir_; }
    void setCSBFileDir(const std::string& dir);

    // The local-table mode, a setting read on every call.
    bool isHostLocalSheet() const { return localSheet_; }
    void setHostLocalSheet(bool on) { localSheet_ = on; }

    // `text` with every `placeholder` ("#" and a number) replaced by `value`. "#1" never matches
    // the start of "#12".
    std::string stringReplacePlaceholders(const std::string& text, const std::string& placeholder,
                                          const std::string& value) const;

    // The screens: `scene` becomes the running scene (its enter hooks run before this returns;
    // the layers presented over the old scene go with it).
    void replaceScene(std::shared_ptr<Node> scene);
    // Shows `layer` above the running scene and every layer presented before; its enter hooks
    // run before this returns. The flag is kept with the layer and changes nothing else.
    void presentLayer(std::shared_ptr<Node> layer, bool flag = false);
    // Closes the topmost presented layer (its exit hooks run at once); with none, logs a line.
    void dismissLayer();
    // Closes that presented layer wherever it lies in the stack.
    void dismissSpecifiedLayer(const Node* layer);
    // The presented layers, bottom to top.
    std::vector<Node*> getPresentedLayers() const { return screens_.layers(); }
    bool getPresentedFlag(const Node* layer) const { return screens_.flagOf(layer); }

    // Draws a node in grey, or in its colours again; repeating either changes nothing. Null is
    // ignored.
    void changeSpriteToGray(Node* node);
    void removeSpriteGrey(Node* node);

    // Sound: recorded calls, no audio device. Effect ids are >= 0; after failNextSound() the next
    // start answers -1.
    void playBGMFile(const std::string& path, bool loop, double volume);
    void stopBGM();
    void setBGMVolume(double volume) { bgmVolume_ = volume; }
    double getBGMVolume() const { return bgmVolume_; }
    int playAudioEngineSound(const std::string& path, bool loop, double volume);
    void stopAudioEngineSound(int id);
    void stopAllAudioEngineSound();
    double getSoundEffectVolume() const { return effectVolume_; }
    void setSoundEffectVolume(double volume) { effectVolume_ = volume; }
    void setSoundEffectVolumeById(int id, double volume) {}
    void setMaxAudioEngineSoundInstanceCount(int count) { maxEffects_ = count; }
    bool isIphoneX() const { return false; }
    int playAdvVideo(const std::string& a, const std::string& b, const std::string& c, const std::string& d) { return 0; }
    void failNextSound() { failNextSound_ = true; }

    struct SoundCall {
        std::string path;
        bool loop = false;
        double volume = 0;
        int id = -1;
        bool stopped = false;
    };
    const std::vector<SoundCall>& sounds() const { return sounds_; }
    const std::string& currentMusic() const { return music_; }
    double currentMusicVolume() const { return musicVolume_; }
    // Effects started and not stopped.
    std::vector<SoundCall> playingSounds() const;

    // Reports of what is shown and played (not owned; nullptr for none).
    void setObserver(HostObserver* observer) { observer_ = observer; }
    HostObserver* observer() const { return observer_; }

    // Back to a fresh process (tests).
    void reset();

private:
    UIManager() = default;
    std::vector<std::string> toasts_;
    std::string csbFileDir_ = "layout/";
    bool localSheet_ = false;
    double bgmVolume_ = 1.0;
    double effectVolume_ = 1.0;
    int maxEffects_ = 32;
    bool failNextSound_ = false;
    int nextSoundId_ = 0;
    std::vector<SoundCall> sounds_;
    std::string music_;
    double musicVolume_ = 0;
    HostObserver* observer_ = nullptr;
    ScreenStack screens_;
    std::weak_ptr<Node> toast_;
};

}  // namespace host
