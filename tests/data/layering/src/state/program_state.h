// The state header the kernel fixture includes.
#pragma once
