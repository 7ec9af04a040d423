#pragma once
#include <functional>
#include <memory>
#include <string>

namespace host {
class Node;
}

namespace harbor {

// All sound goes through these wrappers over the host's sound operations. Music is asked for by
// bare file name (found through the search folder "sound/"), effects by "sound/" + name; the two
// channels never share a file. Volumes run from 0 to 1.

void playBGMFile(const std::string& path, bool loop, double volume);
// Starts an effect; the host's sound id, at least 0, or below 0 when nothing plays.
int playAudioEngineSoundDetail(const std::string& path, bool loop, double volume);
void stopAudioEngineSound(int soundId);

void stopBGM();
void setBGMVolume(double volume);
double getBGMVolume();
double getSoundEffectVolume();
void setSoundEffectVolume(double volume);
void setSoundEffectVolumeById(int soundId, double volume);
void stopAllAudioEngineSound();
void setMaxAudioEngineSoundInstanceCount(int count);

// "sound/" + fileName.
std::string getSoundFullPath(const std::string& fileName);
// The click sound every button plays before it acts.
void playButtonSound();
// Timeline speed of every effect animation: half the authored speed.
double getCsbPlaySpeed();

// Plays the timeline animation of the layout file `file` (its bare name, no layout folder) on a
// new node at (0, 0) of `parent`, scaled by `scale`, from frame 0 at `speed`, tagged
// K_CSB_ACTION_TAG, and returns that node. `onEnd` runs at the last frame and the node stays; a
// play once without `onEnd` removes its node at the last frame; a looped one stays until its
// caller removes it. A file that does not load is logged and gives nullptr, with nothing added.
std::shared_ptr<host::Node> playCsbAnimation(host::Node* parent, const std::string& file, bool loop,
                                             double scale, double speed,
                                             std::function<void()> onEnd = nullptr);
// Every descendant of `node` (not `node` itself) that is a sprite, a label, a text or a button
// goes to `opacity`: at once for a duration of 0, else by a fade over `duration` seconds.
void recursiveFadeNode(host::Node* node, double duration, int opacity);

}  // namespace harbor
