-- A signpost over its cell (the set's centre is the cell's middle): a post
-- with a board, drawn under the actors, standing as long as the floor lasts.
-- Each piece runs a track that changes nothing, since a picture with no
-- running track is not drawn.
function setup_effect()
  AnimSys.set_priority(eDrawPriority.DungeonEffect)
  local pieces = {
    anim_rect(633, 318, 14, 78, 70, 44, 24, 255),    -- the post
    anim_rect(598, 316, 84, 34, 58, 36, 20, 255),    -- the board's edge
    anim_rect(602, 320, 76, 26, 196, 156, 96, 255),  -- the board
    anim_rect(612, 330, 46, 6, 90, 60, 30, 255),     -- a line of writing
    anim_rect(660, 327, 10, 12, 90, 60, 30, 255),    -- its arrow's head
  }
  for i = 1, #pieces do
    AnimSys.image_animloop(pieces[i], 0, 0, 0, 0, 1.0)
    AnimSys.image_animplay(pieces[i], 0, true, 0)
  end
end
