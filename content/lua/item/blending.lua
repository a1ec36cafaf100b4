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
    src = {
      { eItemCategory.Tag, 0, terms_msg = "Unused", terms_func = function(item) return Item ~= nil and Item.get_use_count(item) > 0 end },
      { eItemCategory.Material, 50 },
    },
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
