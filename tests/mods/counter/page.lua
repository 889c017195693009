-- One page that counts how often it was drawn.
local draws = 0

AddDebugMode("counter", function()
    draws = draws + 1
    return "Drawn " .. draws .. " times"
end)
