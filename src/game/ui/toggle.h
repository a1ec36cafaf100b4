#pragma once
// Two mix-ins for lists and grids of choosable nodes.
//
// Toggle: a radio group. Each member joins a group list owned by its
// container while it is active; Select tells every member of the same group
// id, in list order, whether it is now the selected one.
//
// KeyNavigation<T>: neighbour links per direction. FindVisible follows the
// links past invisible nodes; owners build rings that hold the selected
// (visible) node, so a search ends at the latest on the node it started from.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orrin::UI {

class Toggle {
 public:
  Toggle(std::vector<Toggle*>* group, int32_t groupId) : group_(group), groupId_(groupId) {}
  virtual ~Toggle() = default;

  virtual void OnToggle(bool selected) = 0;

  void Select() {
    if (group_ == nullptr) return;
    for (Toggle* member : *group_) {
      if (member->groupId_ == groupId_) member->OnToggle(member == this);
    }
  }

 protected:
  // Joins or leaves the group list (the first matching entry).
  void JoinGroup() {
    if (group_ != nullptr) group_->push_back(this);
  }
  void LeaveGroup() {
    if (group_ == nullptr) return;
    for (auto it = group_->begin(); it != group_->end(); ++it) {
      if (*it == this) {
        group_->erase(it);
        return;
      }
    }
  }

 private:
  std::vector<Toggle*>* group_;
  int32_t groupId_;
};

enum class NavDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

template <class T>
class KeyNavigation {
 public:
  T* GetNeighbour(NavDirection d) const { return links_[static_cast<size_t>(d)]; }
  void SetNeighbour(NavDirection d, T* node) { links_[static_cast<size_t>(d)] = node; }

  // The first visible node along the direction, or null where a link is
  // missing or the links circle back without one.
  T* FindVisible(NavDirection d) const {
    T* first = GetNeighbour(d);
    T* n = first;
    while (n != nullptr && !n->IsVisible()) {
      n = static_cast<const KeyNavigation<T>*>(n)->GetNeighbour(d);
      if (n == first) return nullptr;
    }
    return n;
  }

 private:
  std::array<T*, 4> links_{};
};

}  // namespace Orrin::UI
