#pragma once
#include <string>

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

}  // namespace harbor
