// The state header the storage fixture includes.
#pragma once
