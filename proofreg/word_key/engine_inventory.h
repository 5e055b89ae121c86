// Connects the installation engine to the installed-tool inventory.
#pragma once

// Makes the engine's questions (which registered engine file to take the
// shared proofing folder from, whether a file is still registered before it
// is removed) go to the inventory. lexinstall calls it once at start-up,
// before the first folder is resolved.
void InstallProofToolInventory();
