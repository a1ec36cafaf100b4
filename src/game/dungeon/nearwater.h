#pragma once
// Whether water lies on or beside a cell: the cell or one of its eight
// neighbours is a Water cell or holds a live Puddle. False for no cell. The
// characters that draw strength from water share this test.
class CCell;

bool IsNearWater(const CCell* cell);
