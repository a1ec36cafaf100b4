#pragma once
// What menu.h uses without including it.
enum class ItemKind { Weapon, Shield };
