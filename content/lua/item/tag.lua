-- Tag types (20): read from the bag (the magic flies along the reader's
-- facing) or thrown; prices are per use, the item's price is uses times them.
Desc = {}
local function tag(kind, order, buy)
  Desc[kind + 1] = { order = order, flags = eItemUseFlags.DIRECT, buy = buy, sell = buy / 2 }  -- every price here is even
end
local T = eTagType
tag(T.AccelerateTag, 1, 60)
tag(T.DecelerateTag, 2, 60)
tag(T.FreezeTag, 3, 80)
tag(T.LevelUpTag, 4, 40)
tag(T.LevelDownTag, 5, 90)
tag(T.ReplaceTag, 6, 70)
tag(T.SilenceTag, 7, 70)
tag(T.BlowOutTag, 8, 60)
tag(T.MimicTag, 9, 80)
tag(T.ThunderBoltTag, 10, 90)
tag(T.MetamorphoseTag, 11, 100)
tag(T.CounterGrudgeTag, 12, 120)
tag(T.CounterCurse, 13, 120)
tag(T.UniversalRemedyTag, 14, 150)
tag(T.MagicalTag, 15, 50)
tag(T.BurnOutTag, 16, 90)
tag(T.Old10000yen, 17, 1000)
tag(T.AllcancelTag, 18, 110)
tag(T.ItemguardTag, 19, 130)
tag(T.LostItem, 20, 70)
