#pragma once
// Compiles only after item.h, which it does not include.
inline bool IsWeapon(ItemKind kind) { return kind == ItemKind::Weapon; }
