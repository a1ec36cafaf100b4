-- The bonus passwords: one of the common scripts, run in every dungeon's
-- state. The password menu asks exists_password whether a typed text is one,
-- and once the player confirms it, exec_function_from_password grants what
-- it gives. The confirmation's three texts come from the get_*_from_password
-- functions.

local Passwords = {
  -- A lantern for the newcomer: a loaf and a tonic in the pack.
  ["Lantern7"] = {
    main = "TallowCamp_PasswordLanternMain",
    description = "TallowCamp_PasswordLanternGift",
    grant = function(player)
      Actor.add_item(player, eItemCategory.Food, eFoodType.Ohagi)
      Actor.add_item(player, eItemCategory.Drug, eDrugType.GreenTea)
    end,
  },
  -- A quiet one: no text to show before it is used, a tonic in the pack.
  ["Moth3"] = {
    grant = function(player)
      Actor.add_item(player, eItemCategory.Drug, eDrugType.GreenTea)
    end,
  },
}

function exists_password(text)
  return Passwords[text] ~= nil
end

function exec_function_from_password(text)
  local password = Passwords[text]
  local player = Dungeon.get_player_handle()
  if password == nil or player == nil then return 0 end
  password.grant(player)
  Dungeon.post_log(ConstText.get("TallowCamp_PasswordGranted"))
  return 1
end

local function password_text(text, field)
  local password = Passwords[text]
  return password ~= nil and password[field] ~= nil and ConstText.get(password[field]) or ""
end

function get_mainscenario_text_from_password(text) return password_text(text, "main") end
function get_subscenario_text_from_password(text) return password_text(text, "sub") end
function get_description_text_from_password(text) return password_text(text, "description") end
