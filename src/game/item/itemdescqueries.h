#pragma once
// The item database's answers that the item core reads, each with the answer
// for a type without a description (an empty text, a price of 0, no flags).
#include <cstdint>
#include <string>

enum class ItemTextPart { Name, Yomi, Caption };

// A field of the item text record (category, type, variant 0).
std::string ItemTextField(int category, int type, ItemTextPart part);
// The orb description's buy price.
uint32_t OrbDescBuyPrice(int orbType);
// The Other description's buy or sell price.
uint32_t OtherDescPrice(int type, bool buy);
class IItemImpl;
// A description price as the item is sold or bought: halved (rounded down)
// when cursed, 1000 more when blessed.
int AdjustItemPrice(const IItemImpl& item, uint32_t price);
