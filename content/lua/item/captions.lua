-- Names, readings and captions of every item type, by category (0 weapons to
-- 14 stairs): a numbered name for each type, and our own for a few.
-- An entry is { name, reading, caption, abbreviation, auto_complete }.
local categories = {
  { "Weapon", 197 }, { "Shield", 221 }, { "Amulet", 55 }, { "Food", 64 }, { "Drug", 84 },
  { "Card", 70 }, { "Tag", 20 }, { "Container", 24 }, { "Orb", 137 }, { "Curio", 96 },
  { "Material", 163 }, { "Trap", 32 }, { "Power", 4 }, { "Newspaper", 8 }, { "Stairs", 4 },
}
CaptionDesc = {}
for c, category in ipairs(categories) do
  local names = {}
  for t = 1, category[2] do
    local name = category[1] .. " " .. (t - 1)
    names[t] = { name, name, "Not described yet.", "", {} }
  end
  CaptionDesc[c] = names
end
CaptionDesc[1][1] = { "Driftwood Staff", "driftwood staff", "A staff of sea-worn wood. Light, and slow to grow.", "Staff", {} }
CaptionDesc[1][2] = { "Lantern Hook", "lantern hook", "A pole hook once used to hang street lamps.", "Hook", {} }
CaptionDesc[2][1] = { "Barrel Lid", "barrel lid", "Better than nothing, if only just.", "Lid", {} }
CaptionDesc[4][1] = { "Travel Loaf", "travel loaf", "Dense bread that keeps for weeks.", "Loaf", {} }
CaptionDesc[5][1] = { "Bitterroot Tonic", "bitterroot tonic", "Tastes awful. Mends small wounds.", "Tonic", {} }
