#pragma once
// The content build's check of the voice archive: every voice a character
// plays (CharacterVoiceIds) is a clip of its own in the mounted "voice.snd":
// an entry a mounted archive holds, whose name no other entry of the list
// shares. A shared name is a stand-in (the murmur) or another line's clip.
#include <string>
#include <vector>

// The voice ids characters play, ascending and once each: the fixed lines
// (voiceids.h), every line of every voice set, the partners' status voices
// and the player characters' sample voices.
std::vector<int> CharacterVoiceIds();

// True when every such id has a clip of its own; otherwise false with one
// line per id that has none.
bool CheckCharacterVoiceClips(std::vector<std::string>& problems);
