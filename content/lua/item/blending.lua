-- Blending recipes: which items, taken together, make which product.
--   product = { category, type [, uses added to a tag or capacity of a container] }
--   src     = the items it takes: { category, type, terms_msg =, terms_func =, combine = }
--   id      = the recipe's number in the saved unlocks (default: the previous id + 1)
-- Item types are numbers until the item code publishes their names.
BlendingTable = {
  -- Two bitterroot tonics (drug 0) brew a green juice (drug 26).
  {
    id = 5, rank = 0,
    product = { eItemCategory.Drug, 26 },
    src = { { eItemCategory.Drug, 0 }, { eItemCategory.Drug, 0 } },
  },
  -- A lantern hook (weapon 1) of level 5 or more and a pebble (material 7)
  -- make a driftwood staff (weapon 0) that keeps the hook's orbs.
  {
    rank = 1,
    product = { eItemCategory.Weapon, 0 },
    src = {
      { eItemCategory.Weapon, 1, combine = true, terms_msg = "Level 5 or more",
        terms_func = function(item) return Item ~= nil and Item.get_level(item) >= 5 end },
      { eItemCategory.Material, 7 },
    },
  },
  -- A blank tag (tag 0) and a price tag (material 50) make a tag of three
  -- more uses (tag 2).
  {
    rank = 0,
    product = { eItemCategory.Tag, 2, 3 },
    src = { { eItemCategory.Tag, 0 }, { eItemCategory.Material, 50 } },
  },
  -- A loaf (food 0) and a pebble (material 7) pack into a plain satchel of
  -- six (gap bag 12).
  {
    rank = 0,
    product = { eItemCategory.Sukima, 12, 6 },
    src = { { eItemCategory.Food, 0 }, { eItemCategory.Material, 7 } },
  },
  -- A pot lid (shield 1) beaten with star iron (material 138) makes a
  -- buckler (shield 0) that keeps the lid's orbs.
  {
    rank = 0,
    product = { eItemCategory.Shield, 0 },
    src = { { eItemCategory.Shield, 1, combine = true }, { eItemCategory.Material, 138 } },
  },
  -- A cord (amulet 0) and a pebble make a talisman (amulet 1).
  {
    rank = 0,
    product = { eItemCategory.Amulet, 1 },
    src = { { eItemCategory.Amulet, 0 }, { eItemCategory.Material, 7 } },
  },
  -- Weeds and tea leaves (materials 1 and 4) alone bake a big loaf (food 1).
  {
    rank = 0,
    product = { eItemCategory.Food, 1 },
    src = { { eItemCategory.Material, 1 }, { eItemCategory.Material, 4 } },
  },
  -- A card (card 1) and a pebble make another card (card 0).
  {
    rank = 0,
    product = { eItemCategory.Card, 0 },
    src = { { eItemCategory.Card, 1 }, { eItemCategory.Material, 7 } },
  },
  -- Two tokens of merit (other 20) make a trade token (other 13).
  {
    rank = 0,
    product = { eItemCategory.Other, 13 },
    src = { { eItemCategory.Other, 20 }, { eItemCategory.Other, 20 } },
  },
  -- Two pebbles melt into molten metal (material 11).
  {
    rank = 0,
    product = { eItemCategory.Material, 11 },
    src = { { eItemCategory.Material, 7 }, { eItemCategory.Material, 7 } },
  },
  -- Locked until the moss halls teach it: a tag of three more uses (tag 2)
  -- and a price tag make a freeze tag (tag 5).
  {
    id = 20, rank = 3,
    product = { eItemCategory.Tag, 5 },
    src = { { eItemCategory.Tag, 2 }, { eItemCategory.Material, 50 } },
  },
}

-- Asked for every source that has terms: row and column are 1-based, item is
-- the item being offered.
function check_terms(row, col, item)
  local recipe = BlendingTable[row]
  local source = recipe and recipe.src and recipe.src[col]
  if source == nil or type(source.terms_func) ~= "function" then
    return false
  end
  return source.terms_func(item) == true
end
