#pragma once
// Recording stand-in actions for the action manager tests: each writes what
// was asked of it ("x.Start", "x.Begin", "x.Update", "x.End", "x.Draw",
// "x.Append", and "x.~" when deleted) to a shared journal, and behaves as its
// recipe says (kind, batching, actor, whether Start accepts, how many Updates
// until it finishes, actions it adds to the manager on its first Update).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/action/action.h"
#include "game/action/actionmanager.h"

class CDungeonMap;

struct ActionJournal {
  std::vector<std::string> lines;

  void Add(const std::string& name, const char* what) { lines.push_back(name + "." + what); }
  // The lines since the last Take, space-separated.
  std::string Take() {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
    lines.clear();
    return joined;
  }
};

struct ActionRecipe {
  std::string name;
  eActionType type = eActionType::Attack;
  bool parallel = false;
  CActor* actor = nullptr;
  bool accept = true;       // Start's answer
  int frames = 1;           // Updates until finished
  bool setsRunning = true;  // Begin sets running
  // Where a cell move goes; its last cell is what a merge hands over.
  std::vector<Orrin::Primitive::QzPoint> path;
  // Added to the manager (queued or concurrent) in Start or in the first
  // Update.
  std::vector<ActionRecipe> queueOnStart;
  std::vector<ActionRecipe> queueOnUpdate;
  std::vector<ActionRecipe> concurrentOnUpdate;
};

inline ActionRecipe MoveRecipe(std::string name, CActor* actor, int frames = 1) {
  ActionRecipe recipe;
  recipe.name = std::move(name);
  recipe.type = eActionType::CellMove;
  recipe.parallel = true;
  recipe.actor = actor;
  recipe.frames = frames;
  recipe.path = {{1, 1}, {2, 2}};
  return recipe;
}

inline ActionRecipe AttackRecipe(std::string name, CActor* actor, int frames = 1) {
  ActionRecipe recipe;
  recipe.name = std::move(name);
  recipe.actor = actor;
  recipe.frames = frames;
  return recipe;
}

class RecordingAction : public CAction, public ICellMoveMerge {
 public:
  RecordingAction(ActionJournal& journal, ActionRecipe recipe)
      : CAction(recipe.actor), journal_(journal), recipe_(std::move(recipe)) {}
  ~RecordingAction() override { journal_.Add(recipe_.name, "~"); }

  eActionType GetType() const override { return recipe_.type; }
  bool Start() override {
    journal_.Add(recipe_.name, "Start");
    mapAtStart = GetMap();
    AddAll(recipe_.queueOnStart, false);
    return recipe_.accept;
  }
  void Begin() override {
    journal_.Add(recipe_.name, "Begin");
    if (recipe_.setsRunning) CAction::Begin();
  }
  bool Update(float) override {
    journal_.Add(recipe_.name, "Update");
    if (updates_ == 0) {
      AddAll(recipe_.queueOnUpdate, false);
      AddAll(recipe_.concurrentOnUpdate, true);
    }
    return ++updates_ >= recipe_.frames;
  }
  void End() override {
    journal_.Add(recipe_.name, "End");
    CAction::End();
  }
  void Draw() override { journal_.Add(recipe_.name, "Draw"); }
  bool IsParallel() const override { return recipe_.parallel; }

  std::optional<Orrin::Primitive::QzPoint> GetLastPathCell() const override {
    if (recipe_.path.empty()) return std::nullopt;
    return recipe_.path.back();
  }
  bool AppendStep(const Orrin::Primitive::QzPoint& cell) override {
    journal_.Add(recipe_.name, "Append");
    recipe_.path.push_back(cell);
    return true;
  }

  const std::string& GetName() const { return recipe_.name; }
  const std::vector<Orrin::Primitive::QzPoint>& GetPath() const { return recipe_.path; }
  CDungeonMap* mapAtStart = nullptr;

 private:
  void AddAll(const std::vector<ActionRecipe>& recipes, bool concurrent) {
    for (const ActionRecipe& recipe : recipes) {
      auto action = std::make_unique<RecordingAction>(journal_, recipe);
      if (concurrent) {
        CActionManager::GetInstance()->AddConcurrentAction(std::move(action));
      } else {
        CActionManager::GetInstance()->AddAction(std::move(action));
      }
    }
  }

  ActionJournal& journal_;
  ActionRecipe recipe_;
  int updates_ = 0;
};
