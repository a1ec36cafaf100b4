-- Blending recipes: none yet. check_terms decides whether a recipe's terms
-- hold for an item; with no recipes it is never asked.
BlendingTable = {}
function check_terms(row, col, item)
  return false
end
