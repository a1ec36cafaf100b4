/*
 * Converts script numbers to the units images use and builds ready-to-attach shaders for the verb
 * templates. Each factory calls Create before setting parameters and hands ownership to the
 * caller.
 */
#include "game/anim/imageverbs.h"

#include <cstdint>

float ScriptColorComponent(double value) {
  // Taken as unsigned: negatives and values above 255 are full intensity.
  const auto v = static_cast<uint32_t>(LuaTruncToInt32(value));
  // 51 gives 0.2; -1 wraps to the largest unsigned value and so gives 1.
  return static_cast<float>(v > 255u ? 255u : v) / 255.0f;
}

float ScriptTrackValue(int channel, float value) {
  // On the angle channel 180 becomes about 3.14159; other channels pass through unchanged.
  return channel == static_cast<int>(eImageChannel::Angle) ? value * kDegreesToRadians : value;
}

std::unique_ptr<CShader> NewMonotoneShader(float red, float green, float blue, float amount) {
  auto shader = std::make_unique<CMonotoneShader>();
  shader->Create();
  shader->SetTone(red, green, blue);
  shader->SetAmount(amount);
  return shader;
}

std::unique_ptr<CShader> NewInvertShader() {
  auto shader = std::make_unique<CInvertShader>();
  shader->Create();
  return shader;
}

std::unique_ptr<CShader> NewTransitionShader(CTextureContainer* textures, uint16_t ruleGroup, uint16_t ruleIndex,
                                             float vague, float progress) {
  auto shader = std::make_unique<CTransitionShader>(textures);
  shader->Create();
  shader->SetRule(ruleGroup, ruleIndex);
  shader->SetVague(vague);
  shader->SetProgress(progress);
  return shader;
}
